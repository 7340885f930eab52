#pragma once
// Lock key held by the tutorial while no window opens.

namespace Tavrix::Tutor {

struct TutorLockWindow {};

}  // namespace Tavrix::Tutor
