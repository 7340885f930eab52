#pragma once
// The tutorial's pointing finger. While its node is enabled with AutoStart
// it loops one of two animations of its anchored position:
//   Click: jump to StartPos, to EndPos in 0.35 s (out-quart), back to
//          StartPos in 0.5 s (linear);
//   Swap:  jump to StartPos (and the trail VisualScroll, when set, to fill
//          0), to EndPos in 1.6 s (out-quart) while the trail fills to 1
//          over the same time and easing.
// Disabling completes the running loop at once (no callbacks) and drops it;
// enabling again restarts from StartPos. Another Type value logs
// "Type {0} isn't support".

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tavrix::Tutor {

class TutorFingerAnim final : public engine::Component {
 public:
  enum class TypeAnim { Click = 0, Swap = 1 };

  static constexpr double CLICK_DOWN_SECONDS = 0.35;
  static constexpr double CLICK_BACK_SECONDS = 0.5;
  static constexpr double SWAP_SECONDS = 1.6;

  ~TutorFingerAnim() override;

  engine::PointF StartPos;
  engine::PointF EndPos;
  bool AutoStart = true;
  TypeAnim Type = TypeAnim::Click;
  engine::Image* VisualScroll = nullptr;

  // The running loop, if any.
  const engine::SequencePtr& Sequence() const { return _sequence; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PlayClick();
  void PlaySwap();

  engine::SequencePtr _sequence;
};

}  // namespace Tavrix::Tutor
