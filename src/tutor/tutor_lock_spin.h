#pragma once
// Lock key held by the tutorial while the slot machine must not spin.

namespace Tavrix::Tutor {

struct TutorLockSpin {};

}  // namespace Tavrix::Tutor
