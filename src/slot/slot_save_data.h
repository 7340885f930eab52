#pragma once
// The slot machine's stored state: energy, its refill clock, the
// guaranteed-drop counters, the spin counts and the prize of a spin not yet
// paid.

#include <tuple>
#include <vector>

#include "core/save_data.h"
#include "engine/time/date_time.h"
#include "slot/spin_prize.h"

namespace Tavrix::Slot {

class SlotSaveData : public BaseSaveData<SlotSaveData> {
 public:
  // Start of the current refill period on the trusted clock.
  engine::DateTime StartUpdateEnergy = engine::DateTime::MinValue();
  // The refill clock is running.
  bool IsNeedUpdate = false;
  // Counter of the general guaranteed drop.
  int CurNumberDrop = 1;
  int GlobalSpinsCount = 0;
  int MapSpinsCount = 0;
  // One counter per special guaranteed drop, in the order of the config's list.
  std::vector<int> CurNumberDrops;
  // What the last spin won, decided with its draw and saved with it, until
  // the spin's end pays it (coins, energy, a shield) or offers it (an attack,
  // a raid); empty when nothing is owed. A game stopped while the reels turn
  // pays or offers it at its next start.
  SpinPrize UnpaidPrize;

  int Energy() const { return _energy; }
  // Negative energy is refused: the old value stays. Energy may exceed the cap.
  void SetEnergy(int value) {
    if (value < 0) return;
    _energy = value;
  }

  static constexpr auto Fields() {
    return std::tuple{engine::Field("StartUpdateEnergy", &SlotSaveData::StartUpdateEnergy),
                      engine::Field("IsNeedUpdate", &SlotSaveData::IsNeedUpdate),
                      engine::Field("CurNumberDrop", &SlotSaveData::CurNumberDrop),
                      engine::Field("GlobalSpinsCount", &SlotSaveData::GlobalSpinsCount),
                      engine::Field("MapSpinsCount", &SlotSaveData::MapSpinsCount),
                      engine::Field("CurNumberDrops", &SlotSaveData::CurNumberDrops),
                      engine::Field("UnpaidPrize", &SlotSaveData::UnpaidPrize),
                      engine::Field("_energy", &SlotSaveData::_energy)};
  }

 private:
  int _energy = 0;
};

}  // namespace Tavrix::Slot
