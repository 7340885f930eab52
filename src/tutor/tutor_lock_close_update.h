#pragma once
// Lock key held by the tutorial while the building-upgrade popup cannot be closed.

namespace Tavrix::Tutor {

struct TutorLockCloseUpdate {};

}  // namespace Tavrix::Tutor
