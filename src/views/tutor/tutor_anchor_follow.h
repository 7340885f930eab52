#pragma once
// Points a tutorial step's highlight and finger at a control of another
// screen, found by its fixed node name: the topmost active node whose path
// ends with "/" + one of AnchorNames (the first name that is found). While the step is shown it follows the
// control as the screens slide: the highlight sits centred on it, a little
// larger on both axes, and the finger's StartPos and EndPos are the control's centre plus
// the two offsets (the finger animation restarts when the control moved).
// Without the control on screen the highlight and finger hide.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Tutor {
class TutorFingerAnim;
}  // namespace Tavrix::Tutor

namespace Tavrix::Scene {

class TutorAnchorFollow final : public engine::Component {
 public:
  // Moves of the control smaller than this (reference units) are ignored.
  static constexpr float MOVE_TOLERANCE = 2;

  std::vector<std::string> AnchorNames;
  engine::Node* Highlight = nullptr;
  // Added to the control's size on both axes.
  float HighlightMargin = 90;
  // Half the highlight picture's side (its own units): when set, the
  // highlight's image is sliced so that a wide control gets a pill around
  // it rather than a stretched ring. 0 stretches the picture.
  float HighlightRoundBorder = 0;
  Tutor::TutorFingerAnim* Finger = nullptr;
  engine::PointF FingerStartOffset{60, -150};
  engine::PointF FingerEndOffset{20, -40};

  // The control, or null when none is active.
  engine::Node* FindAnchor() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Follow(bool force);
  // Anchored position of `node` that puts its pivot at canvas point `world`.
  static engine::PointF AnchoredFor(const engine::Node& node, engine::PointF world);

  bool _placed = false;
  engine::PointF _lastCentre;
};

}  // namespace Tavrix::Scene
