#pragma once
// The slot engine's settings record: energy refill timing, the reel strip,
// the prize table, the guaranteed drops and the machine's look per map.
// Shared: the online slot sheet changes `Prizes` in place at run time.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/type_slot.h"
#include "engine/data/record_fields.h"
#include "slot/drop_cheat.h"
#include "slot/prize_slot.h"

namespace Tavrix::Slot {

struct SlotConfig {
  // Seconds per refill period.
  int32_t TimeUpdateEnergy = 3600;
  // Energy added per elapsed period.
  int32_t CountEnergyUpdate = 5;
  // The cap of the time refill (prizes and ads may go beyond it).
  int32_t MaxCountEnergy = 50;
  // The reel strip: every reel shows these symbols in this order, and a reel
  // result is an index into it. Repeating a symbol makes it more likely.
  std::vector<TypeSlot> Slots;
  std::vector<PrizeSlot> Prizes;
  // The general guaranteed drop.
  ::Tavrix::Slot::DropCheat DropCheat;
  // Further guaranteed drops, each with its own counter.
  std::vector<::Tavrix::Slot::DropCheat> SpecialDropCheats;
  // Names of the SlotMachineVisual templates, one per map index.
  std::vector<std::string> SlotLevelsMap;

  // The first problem of the values, as "<member path>: <what is wrong>", or
  // empty when the record can run the machine. Checked when the settings
  // asset is loaded.
  std::string Validate() const;

  static constexpr auto Fields() {
    return std::tuple{engine::Field("TimeUpdateEnergy", &SlotConfig::TimeUpdateEnergy),
                      engine::Field("CountEnergyUpdate", &SlotConfig::CountEnergyUpdate),
                      engine::Field("MaxCountEnergy", &SlotConfig::MaxCountEnergy),
                      engine::Field("Slots", &SlotConfig::Slots),
                      engine::Field("Prizes", &SlotConfig::Prizes),
                      engine::Field("DropCheat", &SlotConfig::DropCheat),
                      engine::Field("SpecialDropCheats", &SlotConfig::SpecialDropCheats),
                      engine::Field("SlotLevelsMap", &SlotConfig::SlotLevelsMap)};
  }
};

}  // namespace Tavrix::Slot
