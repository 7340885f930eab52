#pragma once
// The in-game privacy notice and terms of use: a scrolling window over every
// other window (the privacy layer), opened by OpenDocumentEvent from the
// settings window and the privacy-consent window. It shows the document in
// the current language (the privacy notice names the data directory) and
// lays its text out again when the language changes. "Open in the browser"
// shows only where the document has a web address configured
// (PrivacyConfig). The close button, the backdrop and Escape close it.
// Dump entry "DocumentWindow": {"Shown", "Document", "BrowserLink"}.

#include <nlohmann/json.hpp>

#include <string>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"
#include "events/screen_events.h"

namespace engine {
class Button;
class Node;
class ScrollView;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
class Texts;
namespace Sound {
class SettingManager;
struct PrivacyConfig;
}  // namespace Sound
}  // namespace Tavrix

namespace Tavrix::UI {

class DocumentWindow final : public engine::Component, public IInjectable, public engine::IKeyHandler {
 public:
  ~DocumentWindow() override;

  // Set by the scene.
  engine::TextLabel* Title = nullptr;
  engine::TextLabel* Body = nullptr;  // wraps at its node's width
  engine::ScrollView* Scroll = nullptr;
  engine::Node* Content = nullptr;  // the scrolled node holding Body
  engine::Button* CloseButton = nullptr;
  engine::Button* BackdropButton = nullptr;
  engine::Button* BrowserButton = nullptr;

  void Inject(Container& container) override;

  bool IsShown() const;
  void Open(Events::DocumentKind document);
  void Close();
  bool OnKey(const engine::KeyEvent& key) override;
  nlohmann::ordered_json DumpState() const;

 private:
  void OnOpenDocument(const Events::OpenDocumentEvent& open);
  const std::string& Address() const;
  void OpenInBrowser();
  // Sizes the content to the body's text, so the whole text scrolls.
  void LayOut();

  EventManager* _eventManager = nullptr;
  const Texts* _texts = nullptr;
  Sound::SettingManager* _settings = nullptr;
  const Sound::PrivacyConfig* _privacy = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  engine::Connection _languageChanged;
  Events::DocumentKind _document = Events::DocumentKind::Privacy;
};

}  // namespace Tavrix::UI
