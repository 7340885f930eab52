#pragma once
// The spin button's press animation: its face moves between three local
// positions (up at rest, middle for a refused or stopping press, down while
// spinning) over 0.5 s, and shows the pressed picture while down.

#include <string>

#include "engine/anim/sequence.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tavrix::Slot {

class SlotButtonAnim : public engine::Component {
 public:
  static constexpr double PUSH_SECONDS = 0.5;

  engine::PointF PushUpY{0, 0};
  engine::PointF PushMiddleY{0, -10};
  engine::PointF PushDownY{0, -22};
  // The face's image and its two pictures (none: the picture stays).
  engine::Image* Face = nullptr;
  std::string UpPicture;
  std::string DownPicture;

  void PushDown();
  void PushMiddle();
  void PushUp();

  // Where the face is heading: "Up", "Middle" or "Down".
  const char* State() const { return _state; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Push(engine::PointF to, const char* state, const std::string& picture);

  engine::SequencePtr _seq;
  const char* _state = "Up";
};

}  // namespace Tavrix::Slot
