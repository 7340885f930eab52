#pragma once
// The two sound switches and the chosen language, kept on the device.
// Records written before the language existed read with none chosen.

#include <string>
#include <tuple>

#include "core/save_data.h"

namespace Tavrix::Sound {

class SettingSaveDate : public BaseSaveData<SettingSaveDate> {
 public:
  bool IsSound = true;  // sound effects on
  bool IsMusic = true;  // music on
  std::string Language;  // the language the player chose ("de"); empty: the system's

  static constexpr auto Fields() {
    return std::tuple{engine::Field("IsSound", &SettingSaveDate::IsSound),
                      engine::Field("IsMusic", &SettingSaveDate::IsMusic),
                      engine::Field("Language", &SettingSaveDate::Language)};
  }
};

}  // namespace Tavrix::Sound
