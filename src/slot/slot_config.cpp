/*
 * Checks a settings record and returns the first problem found as text, or an empty string when
 * there is none. It goes through the energy numbers, the strip, the prize rows, the drops and the
 * machine looks in that order, so a record with several mistakes reports them one at a time.
 */
#include "slot/slot_config.h"

#include <fmt/format.h>

namespace Tavrix::Slot {
namespace {

// A range check by enumerator order: a new reel symbol must be declared between LittleCoin and
// Raid to pass.
bool IsSymbol(TypeSlot symbol) { return symbol >= TypeSlot::LittleCoin && symbol <= TypeSlot::Raid; }

bool IsPrizeKind(TypePrize kind) { return kind >= TypePrize::Coin && kind <= TypePrize::Raid; }

std::string ValidateDrop(const DropCheat& drop, const std::string& path) {
  for (size_t i = 0; i < drop.SlotsDrop.size(); ++i) {
    if (!IsSymbol(drop.SlotsDrop[i])) {
      return fmt::format("{}.SlotsDrop[{}]: {} is not a reel symbol", path, i, static_cast<int>(drop.SlotsDrop[i]));
    }
  }
  // The count matters only when there is something to drop: an empty SlotsDrop passes even with
  // GuaranteedDropout 0.
  if (!drop.SlotsDrop.empty() && drop.GuaranteedDropout < 1) {
    return fmt::format("{}.GuaranteedDropout: {} would force every spin, it must be at least 1", path,
                       drop.GuaranteedDropout);
  }
  return {};
}

}  // namespace

std::string SlotConfig::Validate() const {
  if (TimeUpdateEnergy < 1) return fmt::format("TimeUpdateEnergy: {} seconds, it must be at least 1", TimeUpdateEnergy);
  if (CountEnergyUpdate < 0) return fmt::format("CountEnergyUpdate: {} is negative", CountEnergyUpdate);
  if (MaxCountEnergy < 0) return fmt::format("MaxCountEnergy: {} is negative", MaxCountEnergy);
  if (Slots.empty()) return "Slots: the reel strip is empty";
  for (size_t i = 0; i < Slots.size(); ++i) {
    if (!IsSymbol(Slots[i])) return fmt::format("Slots[{}]: {} is not a reel symbol", i, static_cast<int>(Slots[i]));
  }
  for (size_t i = 0; i < Prizes.size(); ++i) {
    const PrizeSlot& row = Prizes[i];
    if (!IsSymbol(row.TypeSlot)) {
      return fmt::format("Prizes[{}].TypeSlot: {} is not a reel symbol", i, static_cast<int>(row.TypeSlot));
    }
    if (row.CountSlots < 1 || row.CountSlots > 3) {
      return fmt::format("Prizes[{}].CountSlots: {} reels, it must be 1, 2 or 3", i, row.CountSlots);
    }
    if (!IsPrizeKind(row.TypePrize)) {
      return fmt::format("Prizes[{}].TypePrize: {} is not a prize kind", i, static_cast<int>(row.TypePrize));
    }
    if (row.Rewards.empty()) return fmt::format("Prizes[{}].Rewards: the row has no rewards, it needs one per map", i);
    for (size_t m = 0; m < row.Rewards.size(); ++m) {
      // A reward of 0 is accepted; only negative amounts are refused.
      if (row.Rewards[m] < 0) return fmt::format("Prizes[{}].Rewards[{}]: {} is negative", i, m, row.Rewards[m]);
    }
  }
  if (std::string problem = ValidateDrop(DropCheat, "DropCheat"); !problem.empty()) return problem;
  for (size_t k = 0; k < SpecialDropCheats.size(); ++k) {
    // The index goes into the path, so a bad second symbol in the first entry is reported under
    // SpecialDropCheats[0].SlotsDrop[1].
    if (std::string problem = ValidateDrop(SpecialDropCheats[k], fmt::format("SpecialDropCheats[{}]", k));
        !problem.empty()) {
      return problem;
    }
  }
  if (SlotLevelsMap.empty()) return "SlotLevelsMap: no machine look is given";
  for (size_t i = 0; i < SlotLevelsMap.size(); ++i) {
    if (SlotLevelsMap[i].empty()) return fmt::format("SlotLevelsMap[{}]: the template name is empty", i);
  }
  return {};
}

}  // namespace Tavrix::Slot
