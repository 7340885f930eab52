#pragma once
// Lock key held by the tutorial while swipes and screen-change requests are ignored.

namespace Tavrix::Tutor {

struct TutorLockScroll {};

}  // namespace Tavrix::Tutor
