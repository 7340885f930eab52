#pragma once
// The privacy-consent window: hidden until the ad SDK asks for consent
// (OpenPrivacyAcceptEvent). Accept stores "PrivacyAccepted" = 1, sends
// PrivacyAcceptEvent and hides; Privacy and Terms open the game's privacy
// notice and terms in the document window above it (OpenDocumentEvent). Not a BaseWindow: other windows' requests do not touch it. Dump
// entry "PrivacyWindow": {"Shown"}.

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/scene/component.h"
#include "events/screen_events.h"

namespace engine {
class Button;
class IKeyValueStore;
class StateDump;
}  // namespace engine

namespace Tavrix::UI {

class PrivacyWindow final : public engine::Component, public IInjectable {
 public:
  static constexpr const char* ACCEPTED_KEY = "PrivacyAccepted";
  ~PrivacyWindow() override;

  // Set by the scene.
  engine::Button* AcceptButton = nullptr;
  engine::Button* PrivacyButton = nullptr;
  engine::Button* TermsOfServiceButton = nullptr;

  void Inject(Container& container) override;
  void Accept();
  void OpenPrivacyPage();
  void OpenTermsPage();
  nlohmann::ordered_json DumpState() const;

 private:
  void Wire();
  void Show();
  void OpenDocument(Events::DocumentKind document);

  EventManager* _eventManager = nullptr;
  engine::IKeyValueStore* _store = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
};

}  // namespace Tavrix::UI
