#pragma once
// Lock key held by the tutorial while a won attack must wait before its
// animation and scene start.

namespace Tavrix::Tutor {

struct TutorLockAttack {};

}  // namespace Tavrix::Tutor
