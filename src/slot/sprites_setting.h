#pragma once
// Pictures of the slot machine's symbols (settings record): one per reel
// symbol, also shown large by the prize icon pop.

#include <optional>
#include <string>
#include <tuple>

#include "core/type_slot.h"
#include "engine/data/record_fields.h"

namespace Tavrix::Slot {

struct SpritesSetting {
  std::string SmailCoinSlot = "slot_symbol_little_coin";
  std::string BigCoinSlot = "slot_symbol_big_coin";
  std::string EnergySlot = "slot_symbol_energy";
  std::string ProtectSlot = "slot_symbol_protect";
  std::string AttackSlot = "slot_symbol_attack";
  std::string RaidSlot = "slot_symbol_raid";

  // The picture of `type`; nothing for None or a value outside the enumeration.
  std::optional<std::string> PictureOf(TypeSlot type) const {
    switch (type) {
      case TypeSlot::LittleCoin:
        return SmailCoinSlot;
      case TypeSlot::BigCoin:
        return BigCoinSlot;
      case TypeSlot::Energy:
        return EnergySlot;
      case TypeSlot::Protect:
        return ProtectSlot;
      case TypeSlot::Attack:
        return AttackSlot;
      case TypeSlot::Raid:
        return RaidSlot;
      default:
        return std::nullopt;
    }
  }

  static constexpr auto Fields() {
    return std::tuple{engine::Field("SmailCoinSlot", &SpritesSetting::SmailCoinSlot),
                      engine::Field("BigCoinSlot", &SpritesSetting::BigCoinSlot),
                      engine::Field("EnergySlot", &SpritesSetting::EnergySlot),
                      engine::Field("ProtectSlot", &SpritesSetting::ProtectSlot),
                      engine::Field("AttackSlot", &SpritesSetting::AttackSlot),
                      engine::Field("RaidSlot", &SpritesSetting::RaidSlot)};
  }
};

}  // namespace Tavrix::Slot
