#pragma once
// A map's card in the map carousel: its picture and name, the lock of a map
// not reached yet, and the fill that sweeps over the card when the map opens.

#include <string>

#include "views/map/scroll_clicked_object_helper.h"

namespace engine {
class Image;
class Node;
class TextLabel;
}  // namespace engine

namespace Tavrix {

class MapScrollObjectHelper : public ScrollClickedObjectHelper {
 public:
  void Init(const std::string& mainSprite, bool locked);
  void SetTitle(const std::string& title);
  // Fills the card in about a second, then hides the lock.
  void Unlock();
  bool Locked() const;

  engine::Image* image = nullptr;
  engine::Node* lockObject = nullptr;
  engine::Image* progressImage = nullptr;
  engine::TextLabel* titleLabel = nullptr;

 private:
  engine::Routine UnlockRoutine();
  engine::RoutineHandle _unlock;
};

}  // namespace Tavrix
