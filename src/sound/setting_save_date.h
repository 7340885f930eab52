#pragma once
// The two sound switches, kept on the device.

#include <tuple>

#include "core/save_data.h"

namespace Tavrix::Sound {

class SettingSaveDate : public BaseSaveData<SettingSaveDate> {
 public:
  bool IsSound = true;  // sound effects on
  bool IsMusic = true;  // music on

  static constexpr auto Fields() {
    return std::tuple{engine::Field("IsSound", &SettingSaveDate::IsSound),
                      engine::Field("IsMusic", &SettingSaveDate::IsMusic)};
  }
};

}  // namespace Tavrix::Sound
