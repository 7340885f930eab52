#pragma once
// The window protocol: anyone asks for a window by its type with
// TryOpenWindowEvent and every window that is not the one asked for closes,
// so at most one window is open. BaseWindow<T> is the base of window T:
// - subscribed (scoped) from injection on, also while hidden;
// - an open request for another type closes it; for T it opens, unless the
//   tutorial holds TutorLockWindow;
// - a close request for T closes it;
// - Open plays "OpenWindow"; Close deactivates the window's node.

#include "core/container.h"
#include "core/event_manager.h"
#include "core/injectable.h"
#include "core/lock_manager.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "events/screen_events.h"
#include "tutor/tutor_lock_window.h"
#include "kit/popup_motion.h"
#include "sound/play_sound.h"

namespace Tavrix::UI {

template <typename T>
class BaseWindow : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override {
    _eventManager = &container.Resolve<EventManager>();
    _lockManager = &container.Resolve<LockManager>();
    _subs.Bind(*_eventManager);
    _subs.Subscribe<Events::TryOpenWindowEvent>(this, &BaseWindow::OnTryOpenWindow);
    _subs.Subscribe<Events::TryCloseWindowEvent>(this, &BaseWindow::OnTryCloseWindow);
  }

  virtual void Open() { PlaySound(*_eventManager, "OpenWindow"); }
  virtual void Close() { Scene::Kit::HidePopup(GetNode()); }

  virtual void OnTryOpenWindow(const Events::TryOpenWindowEvent& e) {
    if (!(e.Window == TypeKey::Of<T>())) {
      Close();
      return;
    }
    if (_lockManager->IsLocked<Tutor::TutorLockWindow>()) return;
    Open();
  }
  void OnTryCloseWindow(const Events::TryCloseWindowEvent& e) {
    if (e.Window == TypeKey::Of<T>()) Close();
  }

 protected:
  EventManager* _eventManager = nullptr;
  LockManager* _lockManager = nullptr;
  Subscriptions _subs;
};

// A host node for a window component T built by another package: the host
// takes part in the protocol for T, shows itself and calls T's Open, and on
// Close calls T's Close and hides itself. T is found on the host or below it.
template <typename T>
class WindowHost final : public BaseWindow<T> {
 public:
  void Open() override {
    BaseWindow<T>::Open();
    this->GetNode().SetActive(true);
    if (T* window = this->GetNode().template GetComponentInChildren<T>(true)) window->Open();
  }
  void Close() override {
    T* window = this->GetNode().template GetComponentInChildren<T>(true);
    if (window != nullptr) window->Close();
    // A window that closes with motion is still on screen: the host hides
    // once it has gone (Update).
    if (window == nullptr || !window->GetNode().ActiveSelf()) BaseWindow<T>::Close();
  }

 protected:
  void Update() override {
    // A host without its window (a shell built alone) stays as it was opened.
    T* window = this->GetNode().template GetComponentInChildren<T>(true);
    if (window != nullptr && !window->GetNode().ActiveSelf()) BaseWindow<T>::Close();
  }
};

}  // namespace Tavrix::UI
