#pragma once
// Whether the privacy-consent question is settled, as the tutorial needs it:
// the first-run tutorial starts only once the question has been asked and
// answered, or found not to be needed, so the consent window never opens over
// the tutorial's first step. The ad manager implements it and is bound in the
// container under this interface.

namespace Tavrix::Tutor {

class IConsentState {
 public:
  virtual ~IConsentState() = default;
  // False while the ad service has not yet said whether it needs consent, and
  // while the player has not answered the question it asked.
  virtual bool IsConsentSettled() const = 0;
};

}  // namespace Tavrix::Tutor
