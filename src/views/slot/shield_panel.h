#pragma once
// The player's shields on the slot screen: image i shows while the village
// holds more than i shields.

#include <vector>

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace Tavrix {
class MapManager;
}  // namespace Tavrix

namespace Tavrix::Slot {

class ShieldPanel : public engine::Component, public IInjectable {
 public:
  // One image per shield place, first place first.
  std::vector<engine::Image*> Images;
  // Where a flying shield lands.
  engine::Node* PosForAnim = nullptr;

  void Inject(Container& container) override;
  void UpdateShields();
  // Shields shown now.
  int ShownCount() const;

 protected:
  void Start() override;

 private:
  MapManager* _mapManager = nullptr;
};

}  // namespace Tavrix::Slot
