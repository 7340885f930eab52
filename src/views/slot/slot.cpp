/*
 * Shows a symbol's picture in one reel cell and remembers which symbol it is. Cells are made by
 * cloning: Clone copies the settings and symbol, then RemapReferences redirects the icon.
 */
#include "views/slot/slot.h"

#include <string>

#include "core/container.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "slot/sprites_setting.h"

namespace Tavrix::Slot {
namespace {

// The symbol's name, as the enumeration prints it, or its number.
std::string NameOf(TypeSlot type) {
  for (const auto& [name, value] : EnumValues(type))
    if (value == type) return std::string(name);
  return std::to_string(static_cast<int>(type));
}

}  // namespace

// The settings pointer is copied too, so a clone can run Init without an injection of its own.
Slot::Slot(const Slot& other)
    : engine::Component(other), Icon(other.Icon), _spritesSetting(other._spritesSetting), _type(other._type) {}

void Slot::Inject(Container& container) { _spritesSetting = &container.Resolve<SpritesSetting>(); }

void Slot::Awake() {
  if (Icon == nullptr) Icon = GetComponent<engine::Image>();
}

void Slot::Init(TypeSlot type) {
  const auto picture = _spritesSetting ? _spritesSetting->PictureOf(type) : std::nullopt;
  if (!picture) {
    engine::log::Error("Type {0} isn't support!!!", NameOf(type));
    // Leaves before any change, so picture and type still agree.
    return;
  }
  // Looked up here as well, because Init may come before Awake.
  if (Icon == nullptr) Icon = GetComponent<engine::Image>();
  if (Icon != nullptr) Icon->SetPicture(*picture);
  _type = type;
}

std::unique_ptr<engine::Component> Slot::Clone() const { return std::unique_ptr<engine::Component>(new Slot(*this)); }

// The copied pointer still refers to the source cell's image until it is mapped to the clone's.
void Slot::RemapReferences(const engine::CloneMap& map) { Icon = map.Map(Icon); }

}  // namespace Tavrix::Slot
