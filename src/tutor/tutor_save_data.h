#pragma once
// The tutorials started so far; "FirstTutor" means the first-run tutorial
// is never offered again (it may appear more than once).

#include <string>
#include <tuple>
#include <vector>

#include "core/save_data.h"

namespace Tavrix::Tutor {

class TutorSaveData : public BaseSaveData<TutorSaveData> {
 public:
  std::vector<std::string> Tutors;

  static constexpr auto Fields() { return std::tuple{engine::Field("Tutors", &TutorSaveData::Tutors)}; }
};

}  // namespace Tavrix::Tutor
