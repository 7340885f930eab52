#pragma once
// A map's card in the map carousel: its picture and name, the lock of a map
// not reached yet, and the unlock when the map opens: a fill sweeps over the
// card, the padlock shakes, then bursts (grows and fades with the lock's
// shade), one tween sequence; the lock hides at its end.

#include <string>

#include "engine/anim/sequence.h"
#include "views/map/scroll_clicked_object_helper.h"

namespace engine {
class Image;
class Node;
class TextLabel;
}  // namespace engine

namespace Tavrix {

class MapScrollObjectHelper : public ScrollClickedObjectHelper {
 public:
  static constexpr double FILL_SECONDS = 0.7;
  static constexpr double SHAKE_SECONDS = 0.2;
  static constexpr double BURST_SECONDS = 0.3;
  static constexpr float BURST_SCALE = 1.5f;

  void Init(const std::string& mainSprite, bool locked);
  void SetTitle(const std::string& title);
  // Plays the unlock (FILL_SECONDS + SHAKE_SECONDS + BURST_SECONDS); a card
  // hidden on the way ends unlocked.
  void Unlock();
  // Until the unlock has ended.
  bool Locked() const;

  engine::Image* image = nullptr;
  engine::Node* lockObject = nullptr;
  // The padlock on the lock's shade (a child of lockObject).
  engine::Node* padlock = nullptr;
  engine::Image* progressImage = nullptr;
  engine::TextLabel* titleLabel = nullptr;

 protected:
  void OnDisable() override;

 private:
  // The lock's shade and padlock as they rest.
  void RestoreLock();

  engine::SequencePtr _unlock;
};

}  // namespace Tavrix
