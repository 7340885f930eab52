#pragma once
// The in-game privacy notice and terms of use: a scrolling window over every
// other window (the privacy layer), opened by OpenDocumentEvent from the
// settings window and the privacy-consent window. It shows the document in
// the current language (the privacy notice names the data directory) and
// lays its text out again when the language changes. "Open in the browser"
// shows only where the document has a web address configured
// (PrivacyConfig). The close button (and so Escape), the backdrop close it.
// The text comes in sections: paragraphs are parted by a blank line, and the
// first line of a paragraph of several lines is its heading, drawn in the
// heading style ("document_heading_<n>" over "document_text_<n>").
// Dump entry "DocumentWindow": {"Shown", "Document", "BrowserLink"}.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/texts.h"
#include "core/subscriptions.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"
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
namespace Sound {
class SettingManager;
struct PrivacyConfig;
}  // namespace Sound
}  // namespace Tavrix

namespace Tavrix::UI {

class DocumentWindow final : public engine::Component, public IInjectable {
 public:
  ~DocumentWindow() override;

  // Set by the scene.
  engine::TextLabel* Title = nullptr;
  engine::TextStyle BodyStyle;     // paragraphs (wrapping)
  engine::TextStyle HeadingStyle;  // their headings (wrapping)
  float TextWidth = 0;             // the width the sections wrap at
  engine::ScrollView* Scroll = nullptr;
  engine::Node* Viewport = nullptr;  // the scrolling area, shortened by LinkRoom
  float LinkRoom = 0;                // at its foot while the browser link shows
  engine::Node* Content = nullptr;  // the scrolled node the sections go in
  engine::Button* CloseButton = nullptr;
  engine::Button* BackdropButton = nullptr;
  engine::Button* BrowserButton = nullptr;

  void Inject(Container& container) override;

  bool IsShown() const;
  void Open(Events::DocumentKind document);
  void Close();
  nlohmann::ordered_json DumpState() const;

 private:
  void OnOpenDocument(const Events::OpenDocumentEvent& open);
  const std::string& Address() const;
  void OpenInBrowser();
  // Fills the sections with the document's text in the current language and
  // sizes the content to them, so the whole text scrolls.
  void ShowText();
  engine::TextLabel& SectionLabel(const char* kind, size_t index);

  EventManager* _eventManager = nullptr;
  const Texts* _texts = nullptr;
  Sound::SettingManager* _settings = nullptr;
  const Sound::PrivacyConfig* _privacy = nullptr;
  engine::StateDump* _dump = nullptr;
  Subscriptions _subs;
  engine::Connection _languageChanged;
  Events::DocumentKind _document = Events::DocumentKind::Privacy;
  TextRef _text;
  engine::SizeF _viewportSize{0, 0};  // as built: the size without a link
  float _viewportY = 0;
  // Made on first need and kept: headings and paragraphs by section.
  std::vector<engine::TextLabel*> _headings, _paragraphs;
};

}  // namespace Tavrix::UI
