/*
 * Turns the three buttons of the consent window into a stored flag and events. Inject does all the
 * setup, and Wire reads the button pointers there, so the scene must have set them before
 * injection. The two document buttons share OpenDocument and leave this window as it is; Accept is
 * the one that hides it.
 */
#include "views/ui/privacy_window.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/button.h"
#include "events/ad_events.h"
#include "events/screen_events.h"
#include "sound/setting_manager.h"
#include "kit/popup_motion.h"
#include "kit/click_action.h"

namespace Tavrix::UI {

PrivacyWindow::~PrivacyWindow() {
  if (_dump) _dump->Unregister("PrivacyWindow");
}

void PrivacyWindow::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _store = &container.Resolve<engine::IKeyValueStore>();
  _subs.Bind(*_eventManager);
  _dump = container.TryResolve<engine::StateDump>();
  // The dump entry captures this, so the destructor has to unregister it. The dump is optional,
  // hence the null checks.
  if (_dump) _dump->Register("PrivacyWindow", [this] { return DumpState(); });
  Wire();
}

// At injection, so a window built hidden still hears the consent request.
void PrivacyWindow::Wire() {
  for (auto [button, action] :
       {std::pair{AcceptButton, &PrivacyWindow::Accept}, std::pair{PrivacyButton, &PrivacyWindow::OpenPrivacyPage},
        std::pair{TermsOfServiceButton, &PrivacyWindow::OpenTermsPage}}) {
    // The member pointer is copied into the lambda, because the loop's own binding is gone by the
    // time of a click.
    Scene::Kit::SetClickAction(button, [this, action = action] { (this->*action)(); });
  }
  _subs.Subscribe<Events::OpenPrivacyAcceptEvent>(this, &PrivacyWindow::Show);
  GetNode().SetActive(false);
}

void PrivacyWindow::Show() { Scene::Kit::ShowPopup(GetNode()); }

void PrivacyWindow::Accept() {
  // The flag is stored before the event goes out, so a handler of the event already finds it set.
  _store->SetInt(ACCEPTED_KEY, 1);
  _eventManager->Send(Events::PrivacyAcceptEvent{});
  Scene::Kit::HidePopup(GetNode());
}

void PrivacyWindow::OpenPrivacyPage() { OpenDocument(Events::DocumentKind::Privacy); }

void PrivacyWindow::OpenTermsPage() { OpenDocument(Events::DocumentKind::Terms); }

void PrivacyWindow::OpenDocument(Events::DocumentKind document) {
  Events::OpenDocumentEvent open;
  open.Document = document;
  _eventManager->Send(open);
}

nlohmann::ordered_json PrivacyWindow::DumpState() const { return {{"Shown", Scene::Kit::IsPopupShown(GetNode())}}; }

}  // namespace Tavrix::UI
