/*
 * Runs the settings popup: a tap changes the value in SettingManager, the control is redrawn from
 * what the manager then reports, and a click sound is requested. The window keeps no copy of the
 * settings, so the manager stays the single source. Inject has to run before Open or any tap,
 * because it resolves the services and wires the buttons. Closing and opening documents go out as
 * events through EventManager.
 */
#include "views/sound/setting_window.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/screen_events.h"
#include "sound/setting_manager.h"
#include "kit/popup_motion.h"
#include "core/texts.h"
#include "kit/localized_text.h"
#include "sound/sound_view_keys.h"
#include "sound/play_sound.h"
#include "kit/click_action.h"

namespace Tavrix::Sound {

// The registered dump callback captures `this`, so it has to be removed before the window is gone.
SettingWindow::~SettingWindow() {
  if (_dump != nullptr) _dump->Unregister("SettingWindow");
}

void SettingWindow::Inject(Container& container) {
  _eventManager = &container.Resolve<EventManager>();
  _settingManager = &container.Resolve<SettingManager>();
  _texts = &container.Resolve<Texts>();
  // Optional, unlike the services above: without a StateDump the window works the same and just
  // isn't dumped.
  _dump = container.TryResolve<engine::StateDump>();
  // Wired here, once: the scene's fields are set before injection.
  for (engine::Button* button : CloseButtons) Scene::Kit::SetClickAction(button, [this] { RequestClose(); });
  for (engine::Button* button : PravacyButtons)
    Scene::Kit::SetClickAction(button, [this] { OpenDocument(Events::DocumentKind::Privacy); });
  for (engine::Button* button : TermsButtons)
    Scene::Kit::SetClickAction(button, [this] { OpenDocument(Events::DocumentKind::Terms); });
  Scene::Kit::SetClickAction(LanguageButton, [this] { NextLanguage(); });
  Scene::Kit::SetClickAction(SoundButton, [this] { ToggleSound(); });
  Scene::Kit::SetClickAction(MusicButton, [this] { ToggleMusic(); });
  if (_dump != nullptr) _dump->Register("SettingWindow", [this] { return DumpState(); });
}

bool SettingWindow::IsOpen() const { return Scene::Kit::IsPopupShown(GetNode()); }

// Refreshes first, so the popup appears with current values: nothing here listens for settings
// changed elsewhere while it was hidden.
void SettingWindow::Open() {
  RefreshSound();
  RefreshMusic();
  RefreshLanguage();
  Scene::Kit::ShowPopup(GetNode());
}

// Only hides the popup and sends nothing; the close buttons go through RequestClose.
void SettingWindow::Close() { Scene::Kit::HidePopup(GetNode()); }

void SettingWindow::RequestClose() {
  // Through the window protocol, so that the window's host closes too.
  Events::TryCloseWindowEvent close;
  close.Window = TypeKey::Of<SettingWindow>();
  _eventManager->Send(close);
  // Follows the event in any case, so the window also hides when it was built without a host.
  Close();
}

// Either pointer may be null and is then skipped, so a switch can have a picture without a label
// or the reverse.
void SettingWindow::RefreshSwitch(engine::Button* button, engine::TextLabel* label, bool on) {
  if (button != nullptr) button->SetNormalPicture(on ? OnSprite : OffSprite);
  if (label != nullptr) Scene::Kit::SetText(*label, Scene::Kit::Key(on ? ON_STR : OFF_STR));
}

void SettingWindow::RefreshSound() { RefreshSwitch(SoundButton, TextSoundButton, _settingManager->IsSoundOn()); }

void SettingWindow::RefreshMusic() { RefreshSwitch(MusicButton, TextMusicButton, _settingManager->IsMusicOn()); }

void SettingWindow::PlayClick() {
  PlaySound(*_eventManager, "ClickButton");
}

// The new state is stored before the click is requested, so whatever plays the click already finds
// the new setting.
void SettingWindow::ToggleSound() {
  _settingManager->SetIsSoundOn(!_settingManager->IsSoundOn());
  RefreshSound();
  PlayClick();
}

void SettingWindow::ToggleMusic() {
  _settingManager->SetIsMusicOn(!_settingManager->IsMusicOn());
  RefreshMusic();
  PlayClick();
}

// Only announces which document is wanted; the settings window stays open.
void SettingWindow::OpenDocument(Events::DocumentKind document) {
  Events::OpenDocumentEvent open;
  open.Document = document;
  _eventManager->Send(open);
  PlayClick();
}

// If no language has the current code, the button keeps its previous text.
void SettingWindow::RefreshLanguage() {
  if (TextLanguageButton == nullptr) return;
  const std::string current = _settingManager->Language();
  for (const Texts::Language& language : _texts->Languages())
    if (language.code == current) TextLanguageButton->SetText(language.name);
}

// Steps through the list and wraps: with three languages, index 2 leads to (2 + 1) % 3 = 0. A
// current code that isn't in the list leads to the first language, and an empty list changes
// nothing but still clicks.
void SettingWindow::NextLanguage() {
  const auto& languages = _texts->Languages();
  if (!languages.empty()) {
    const std::string current = _settingManager->Language();
    size_t next = 0;
    for (size_t i = 0; i < languages.size(); ++i)
      if (languages[i].code == current) next = (i + 1) % languages.size();
    _settingManager->SetLanguage(languages[next].code);
  }
  RefreshLanguage();
  PlayClick();
}

// Reports the texts on the controls, not the stored settings, so a dump shows what the player
// would see. A missing label gives an empty string, and before the first Open the values are those
// set by the builder.
nlohmann::ordered_json SettingWindow::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  state["Sound"] = TextSoundButton != nullptr ? TextSoundButton->Text() : std::string();
  state["Music"] = TextMusicButton != nullptr ? TextMusicButton->Text() : std::string();
  state["Language"] = TextLanguageButton != nullptr ? TextLanguageButton->Text() : std::string();
  return state;
}

// The same key that RequestClose puts into its event.
TypeKey SettingWindowKey() { return TypeKey::Of<SettingWindow>(); }

}  // namespace Tavrix::Sound
