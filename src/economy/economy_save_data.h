#pragma once
// The wallet: bet multiplier, stars and the coin balance.

#include <tuple>

#include "core/save_data.h"

namespace Tavrix {

class EconomySaveData : public BaseSaveData<EconomySaveData> {
 public:
  // Bet multiplier 1 to 3; 0 (never set) reads as 1 through EconomyManager.
  int Multi = 0;
  int Stars = 0;

  int SoftMoney() const { return _softMoney; }
  // A negative balance is refused: the old value stays.
  void SetSoftMoney(int value) {
    if (value < 0) return;
    _softMoney = value;
  }

  static constexpr auto Fields() {
    return std::tuple{engine::Field("Multi", &EconomySaveData::Multi), engine::Field("Stars", &EconomySaveData::Stars),
                      engine::Field("_softMoney", &EconomySaveData::_softMoney)};
  }

 private:
  int _softMoney = 70000;
};

}  // namespace Tavrix
