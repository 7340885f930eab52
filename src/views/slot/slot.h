#pragma once
// One symbol cell of a reel: an icon showing the picture of its symbol.
// Reels copy their first cell (Scene::Instantiate), so the cell clones.

#include <memory>

#include "core/injectable.h"
#include "core/type_slot.h"
#include "engine/scene/component.h"

namespace engine {
class Image;
}  // namespace engine

namespace Tavrix::Slot {

struct SpritesSetting;

class Slot : public engine::Component, public IInjectable {
 public:
  Slot() = default;

  // The image showing the symbol (the one on the cell's node when not set).
  engine::Image* Icon = nullptr;

  void Inject(Container& container) override;
  // For scenes built without a container (tests).
  void SetSpritesSetting(const SpritesSetting* setting) { _spritesSetting = setting; }

  // Shows the picture of `type`; an unknown symbol is logged
  // ("Type {0} isn't support!!!") and keeps the picture.
  void Init(TypeSlot type);
  // The symbol shown since the last good Init (None before).
  TypeSlot Type() const { return _type; }

  std::unique_ptr<engine::Component> Clone() const override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  Slot(const Slot& other);
  void Awake() override;

 private:
  const SpritesSetting* _spritesSetting = nullptr;
  TypeSlot _type = TypeSlot::None;
};

}  // namespace Tavrix::Slot
