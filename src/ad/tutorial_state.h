#pragma once
// Whether the first-run tutorial is running, as the ad manager needs it: the
// tutorial manager implements it and is bound in the container under this
// interface. No ad is offered while it runs.

namespace Tavrix::Ad {

class ITutorialState {
 public:
  virtual ~ITutorialState() = default;
  virtual bool IsActive() const = 0;
};

}  // namespace Tavrix::Ad
