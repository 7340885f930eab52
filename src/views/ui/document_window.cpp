#include "views/ui/document_window.h"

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
  // The labels show the new language by themselves; the text's height changes.
  _languageChanged = texts.Changed.Connect([this] {
    if (IsShown()) LayOut();
  });
  Scene::Kit::SetClickAction(CloseButton, [this] { Close(); });
  Scene::Kit::SetClickAction(BackdropButton, [this] { Close(); });
  Scene::Kit::SetClickAction(BrowserButton, [this] { OpenInBrowser(); });
  GetNode().SetActive(false);
}

bool DocumentWindow::IsShown() const { return GetNode().ActiveSelf(); }

void DocumentWindow::OnOpenDocument(const Events::OpenDocumentEvent& open) { Open(open.Document); }

void DocumentWindow::Open(Events::DocumentKind document) {
  _document = document;
  const bool terms = document == Events::DocumentKind::Terms;
  if (Title != nullptr) Scene::Kit::SetText(*Title, Scene::Kit::Key(terms ? "document.terms.title" : "document.privacy.title"));
  if (Body != nullptr) {
    if (terms) {
      Scene::Kit::SetText(*Body, Scene::Kit::Key("document.terms.body"));
    } else {
      // The privacy notice names the folder its files are in.
      const std::string& folder = _privacy->DataDirectory;
      Scene::Kit::SetText(*Body, Scene::Kit::Key("document.privacy.body",
                                                 {folder.empty() ? _texts->Get("document.no_folder") : folder}));
    }
  }
  if (BrowserButton != nullptr) BrowserButton->GetNode().SetActive(Sound::IsWebAddress(Address()));
  GetNode().SetActive(true);
  LayOut();
  if (Scroll != nullptr) Scroll->SetNormalizedPosition(1);
  Events::Game_PlaySound sound;
  sound.Name = std::string("OpenWindow");
  _eventManager->Send(sound);
}

void DocumentWindow::Close() { GetNode().SetActive(false); }

bool DocumentWindow::OnKey(const engine::KeyEvent& key) {
  if (!key.down || key.name != "escape" || !IsShown()) return false;
  Close();
  return true;
}

const std::string& DocumentWindow::Address() const {
  return _document == Events::DocumentKind::Terms ? _privacy->TermsUrl : _privacy->PrivacyPolicyUrl;
}

void DocumentWindow::OpenInBrowser() {
  _settings->OpenPage(Address());
  Events::Game_PlaySound sound;
  sound.Name = std::string("ClickButton");
  _eventManager->Send(sound);
}

void DocumentWindow::LayOut() {
  if (Body == nullptr || Content == nullptr) return;
  engine::Node& body = Body->GetNode();
  const float width = body.SizeDelta().x;
  const float height = GetScene().MeasureText(Body->Text(), Body->Style(), width).h + BOTTOM_MARGIN;
  body.SetSizeDelta({width, height});
  Content->SetSizeDelta({Content->SizeDelta().x, height});
  // Refitting the content keeps the reader's place within the ends.
  if (Scroll != nullptr) Scroll->SetNormalizedPosition(Scroll->NormalizedPosition());
}

nlohmann::ordered_json DocumentWindow::DumpState() const {
  return {{"Shown", IsShown()},
          {"Document", Name(_document)},
          {"BrowserLink", BrowserButton != nullptr && BrowserButton->GetNode().ActiveSelf()}};
}

}  // namespace Tavrix::UI
