#pragma once
// The map-complete popup. Open takes the FinishMapPopup lock and shows the
// popup; its close button runs the given close action (the map change) and
// then closes: the lock is released and the popup hidden. The popup can
// always be closed, with or without a close action, and the lock is also
// released if the popup goes away while open.

#include <functional>

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace Tavrix {

class LockManager;

class FinishMapPopup : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  void Open(std::function<void()> onClose = {});
  bool IsOpen() const { return _held; }

  engine::Button* closeBtn = nullptr;

 protected:
  void OnDisable() override;

 private:
  void Close();
  void Release();

  LockManager* _lock_manager = nullptr;
  bool _held = false;
};

}  // namespace Tavrix
