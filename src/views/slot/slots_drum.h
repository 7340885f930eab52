#pragma once
// One reel: cells one per strip entry, DistanceCell apart, that move down
// and wrap from below MinPoint to the same distance below MaxPoint. Heights
// are local positions in the cells' parent, whose pivot is the pay line.
// StartAnim turns the reel towards a strip index for a planned run time;
// it stops either sharply (the first frame past its plan with the target
// above the line) or slowing (losing speed in the last tenth of its run
// until the target reaches the line), then puts the target on the line and
// calls OnComplete once.

#include <functional>
#include <vector>

#include "core/type_slot.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Slot {

class Slot;

class SlotsDrum : public engine::Component {
 public:
  static constexpr float BASE_SPEED = 6000;  // units per second
  // A slowing reel stops at the first crossing of the line once it has
  // slowed to this speed: the snap onto the line is then one frame's move
  // at most, and the stop does not depend on the frame rate.
  static constexpr float SLOW_STOP_SPEED = 0.5f * BASE_SPEED;

  // The cells, first strip entry first; all children of one parent.
  std::vector<Slot*> Slots;
  // Called once each time the reel has stopped.
  std::function<void()> OnComplete;
  engine::Node* MaxPoint = nullptr;
  engine::Node* MinPoint = nullptr;
  float DistanceCell = 170;

  // Adds copies of the first cell until there is one per entry, shows the
  // strip's symbols, fits the wrap bounds to the strip's length and puts a
  // random cell on the pay line.
  void Init(const std::vector<TypeSlot>& typeSlots);
  void StartAnim(float duration, int index, bool sharp = false);
  // Asks the reel to stop `duration` seconds from now; false (nothing
  // changed) when it is already more than that past its planned stop.
  bool ForceStop(float duration);

  bool IsActive() const { return _isActive; }
  int NeedIndex() const { return _needIndex; }
  float Speed() const { return _speed; }
  float RunTime() const { return _time; }
  float Duration() const { return _duration; }
  // The strip index of the cell nearest the pay line.
  int IndexOnLine() const;

 protected:
  void Update() override;

 private:
  // Puts cell `index` on the pay line and the others above and below it.
  void StabilizatePoint(int index);
  float Height(const Slot& cell) const;
  void SetHeight(Slot& cell, float height);
  float MinHeight() const;
  float MaxHeight() const;
  // Moves every cell down by `distance`; returns the target's heights
  // before and after.
  std::pair<float, float> MoveCells(float distance);
  void Stop();
  // Stretch and fade of the symbols, 0 (still) to 1 (full speed).
  void SetBlur(float amount);

  float _speed = 0;
  float _time = 0;
  float _duration = 0;
  bool _isActive = false;
  int _needIndex = 0;
  bool _sharp = false;
};

}  // namespace Tavrix::Slot
