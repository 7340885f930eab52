#pragma once
// The analytics event the rate-us prompt reports with the player's decision:
// "rate_us" with "show_reason" = "new_player" and "rate_result" = 5
// (accepted), 1 (cancelled) or 0 (closed).

namespace Tavrix::RateUs {

class IRateUsAnalytics {
 public:
  static constexpr int RESULT_ACCEPT = 5;
  static constexpr int RESULT_CANCEL = 1;
  static constexpr int RESULT_CLOSE = 0;

  virtual ~IRateUsAnalytics() = default;
  virtual void RateUs(int result) = 0;
};

}  // namespace Tavrix::RateUs
