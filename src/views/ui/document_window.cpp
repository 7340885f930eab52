/*
 * Shows one of two documents as a scrolling column of headings and paragraphs. Open picks the
 * document, stores its text as a key with arguments, sizes the viewport around the browser link
 * and then calls ShowText. ShowText resolves the key in the current language, splits it with
 * Sections and stacks labels from SectionLabel downwards. A language change while the window is
 * shown runs ShowText again on the stored key. Inject must come first, as it supplies the texts
 * and the privacy settings.
 */
#include "views/ui/document_window.h"

#include <fmt/format.h>

#include <string_view>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/texts.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "events/sound_events.h"
#include "kit/click_action.h"
#include "kit/localized_text.h"
#include "sound/privacy_config.h"
#include "sound/setting_manager.h"

namespace Tavrix::UI {
namespace {

// Room below the last line, so the text does not end at the frame's edge.
constexpr float BOTTOM_MARGIN = 40;
// Between a heading and its paragraph, and between sections.
constexpr float HEADING_GAP = 6;
constexpr float SECTION_GAP = 34;

// The heading stays empty for a block of one line; ShowText then hides that section's heading
// label.
struct Section {
  std::string heading;
  std::string text;
};

// Paragraphs are parted by a blank line; a paragraph of several lines opens
// with its heading.
std::vector<Section> Sections(std::string_view text) {
  std::vector<Section> sections;
  size_t start = 0;
  // For "A\n\nB\nC" (6 characters) the first block is "A" and start becomes 3; the second is
  // "B\nC" and start becomes 8, past the size, which ends the loop. The result is {"", "A"} and
  // {"B", "C"}.
  while (start <= text.size()) {
    size_t end = text.find("\n\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view block = text.substr(start, end - start);
    start = end + 2;
    while (!block.empty() && block.front() == '\n') block.remove_prefix(1);
    // Extra blank lines, or a blank line at the end of the text, leave an empty block here;
    // skipping it avoids a section with nothing in it.
    if (block.empty()) continue;
    Section section;
    const size_t line = block.find('\n');
    if (line != std::string_view::npos) {
      section.heading = std::string(block.substr(0, line));
      block.remove_prefix(line + 1);
    }
    section.text = std::string(block);
    sections.push_back(std::move(section));
  }
  return sections;
}

const char* Name(Events::DocumentKind document) {
  return document == Events::DocumentKind::Terms ? "Terms" : "Privacy";
}

}  // namespace

DocumentWindow::~DocumentWindow() {
  if (_dump != nullptr) _dump->Unregister("DocumentWindow");
}

void DocumentWindow::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  Texts& texts = container.Resolve<Texts>();
  _texts = &texts;
  _settings = &container.Resolve<Sound::SettingManager>();
  _privacy = &container.Resolve<Sound::PrivacyConfig>();
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump != nullptr) _dump->Register("DocumentWindow", [this] { return DumpState(); });
  _subs.Bind(*_eventManager);
  _subs.Subscribe<Events::OpenDocumentEvent>(this, &DocumentWindow::OnOpenDocument);
  // The title follows the language by itself; the sections are filled again.
  _languageChanged = texts.Changed.Connect([this] {
    // A hidden window needs no refill, because Open lays the text out anew in whatever language is
    // current by then.
    if (IsShown()) ShowText();
  });
  Scene::Kit::SetClickAction(CloseButton, [this] { Close(); });
  Scene::Kit::SetClickAction(BackdropButton, [this] { Close(); });
  Scene::Kit::SetClickAction(BrowserButton, [this] { OpenInBrowser(); });
  // The window starts hidden but stays subscribed, so OpenDocumentEvent can still bring it up.
  GetNode().SetActive(false);
}

bool DocumentWindow::IsShown() const { return GetNode().ActiveSelf(); }

void DocumentWindow::OnOpenDocument(const Events::OpenDocumentEvent& open) { Open(open.Document); }

void DocumentWindow::Open(Events::DocumentKind document) {
  // Set before anything else: Address reads _document, and both the link test below and
  // OpenInBrowser depend on it.
  _document = document;
  const bool terms = document == Events::DocumentKind::Terms;
  if (Title != nullptr) Scene::Kit::SetText(*Title, Scene::Kit::Key(terms ? "document.terms.title" : "document.privacy.title"));
  if (terms) {
    // Kept as a key rather than finished text, so that ShowText can resolve it again after a
    // language change.
    _text = Scene::Kit::Key("document.terms.body");
  } else {
    // The privacy notice names the folder its files are in.
    const std::string& folder = _privacy->DataDirectory;
    // An empty DataDirectory is replaced by the "document.no_folder" text, so the notice is not
    // given a blank folder name.
    _text = Scene::Kit::Key("document.privacy.body", {folder.empty() ? _texts->Get("document.no_folder") : folder});
  }
  const bool link = BrowserButton != nullptr && Sound::IsWebAddress(Address());
  if (BrowserButton != nullptr) BrowserButton->GetNode().SetActive(link);
  // The text takes the link's room when there is no link; its top stays.
  if (Viewport != nullptr) {
    // A height of 0 means the built size has not been read yet. It is read once, because later
    // openings find the viewport already shortened and would take LinkRoom off again each time.
    if (_viewportSize.h == 0) {
      _viewportSize = {Viewport->SizeDelta().x, Viewport->SizeDelta().y};
      _viewportY = Viewport->AnchoredPosition().y;
    }
    const float room = link ? LinkRoom : 0;
    // Half the room goes into the position to hold the top edge. Built 1360 high at y -80 with a
    // LinkRoom of 170, the viewport becomes 1190 high at y 5: its top is 600 both ways (-80 + 680
    // and 5 + 595).
    Viewport->SetSizeDelta({_viewportSize.w, _viewportSize.h - room});
    Viewport->SetAnchoredPosition({Viewport->AnchoredPosition().x, _viewportY + room / 2});
  }
  GetNode().SetActive(true);
  ShowText();
  // Has to follow ShowText, which sizes the content and puts the scroll back where it was; a new
  // opening starts from this fixed position instead.
  if (Scroll != nullptr) Scroll->SetNormalizedPosition(1);
  Events::Game_PlaySound sound;
  sound.Name = std::string("OpenWindow");
  _eventManager->Send(sound);
}

void DocumentWindow::Close() { GetNode().SetActive(false); }

const std::string& DocumentWindow::Address() const {
  return _document == Events::DocumentKind::Terms ? _privacy->TermsUrl : _privacy->PrivacyPolicyUrl;
}

void DocumentWindow::OpenInBrowser() {
  // Uses the address that Open tested, since _document changes nowhere else.
  _settings->OpenPage(Address());
  Events::Game_PlaySound sound;
  sound.Name = std::string("ClickButton");
  _eventManager->Send(sound);
}

// Returns the label for a section, creating labels up to that index. They are named by position,
// such as "document_heading_0", and reused by later layouts. Content must not be null, which
// ShowText checks before calling.
engine::TextLabel& DocumentWindow::SectionLabel(const char* kind, size_t index) {
  const bool heading = std::string_view(kind) == "heading";
  std::vector<engine::TextLabel*>& labels = heading ? _headings : _paragraphs;
  while (labels.size() <= index) {
    engine::Node& node = Content->AddChild(fmt::format("document_{}_{}", kind, labels.size()));
    // Anchor and pivot both sit at the content's top centre, so ShowText can place a label at -y,
    // measured down from the top.
    node.SetAnchors({0.5f, 1}, {0.5f, 1});
    node.SetPivot({0.5f, 1});
    labels.push_back(&node.AddComponent<engine::TextLabel>("", heading ? HeadingStyle : BodyStyle));
  }
  return *labels[index];
}

void DocumentWindow::ShowText() {
  if (Content == nullptr) return;
  const std::vector<Section> sections = Sections(_texts->Text(_text));
  float y = 0;
  // Places `text` in `label` at the running height; an empty one hides.
  auto place = [&](engine::TextLabel& label, const std::string& text, float gap) {
    engine::Node& node = label.GetNode();
    node.SetActive(!text.empty());
    label.SetText(text);
    if (text.empty()) return;
    // The first visible label gets no gap, so the text starts right at the top of the content.
    if (y > 0) y += gap;
    // Measured with the label's own style at the wrapping width, so the height covers all wrapped
    // lines and the next label starts below them.
    const float height = GetScene().MeasureText(text, label.Style(), TextWidth).h;
    node.SetSizeDelta({TextWidth, height});
    node.SetAnchoredPosition({0, -y});
    y += height;
  };
  // With a heading 60 high and a paragraph 100 high, the heading sits at 0, the paragraph at -66
  // (60 + 6), and the next section starts at -200 (166 + 34).
  for (size_t i = 0; i < sections.size(); ++i) {
    place(SectionLabel("heading", i), sections[i].heading, SECTION_GAP);
    place(SectionLabel("text", i), sections[i].text, sections[i].heading.empty() ? SECTION_GAP : HEADING_GAP);
  }
  // Labels left from a longer text are hidden, not removed; otherwise their old lines would show
  // below the new ones.
  for (size_t i = sections.size(); i < _headings.size(); ++i) place(*_headings[i], "", 0);
  for (size_t i = sections.size(); i < _paragraphs.size(); ++i) place(*_paragraphs[i], "", 0);
  Content->SetSizeDelta({Content->SizeDelta().x, y + BOTTOM_MARGIN});
  // Refitting the content keeps the reader's place within the ends.
  if (Scroll != nullptr) Scroll->SetNormalizedPosition(Scroll->NormalizedPosition());
}

nlohmann::ordered_json DocumentWindow::DumpState() const {
  // Document and BrowserLink keep the values of the last opening while the window is hidden;
  // before any opening, Document reads "Privacy".
  return {{"Shown", IsShown()},
          {"Document", Name(_document)},
          {"BrowserLink", BrowserButton != nullptr && BrowserButton->GetNode().ActiveSelf()}};
}

}  // namespace Tavrix::UI
