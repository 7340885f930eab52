#pragma once
// The settings window: the sound-effects and music switches, the language,
// the privacy notice and the terms, and the close buttons. Opening refreshes
// both switches (picture OnSprite / OffSprite, label "On" / "Off") and the
// language button (the language's own name) before the window shows. A
// toggle flips the setting, refreshes its switch and then plays
// "ClickButton" (so turning sound off is silent and turning it on is heard);
// the language button switches to the next language and saves it; the
// privacy and terms buttons open the game's own document window
// (OpenDocumentEvent), then play "ClickButton".
// Dump entry "SettingWindow": {"Open", "Sound", "Music", "Language"} (the
// labels).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/injectable.h"
#include "engine/scene/component.h"
#include "events/screen_events.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
class Texts;
}  // namespace Tavrix

namespace Tavrix::Sound {

class SettingManager;

class SettingWindow final : public engine::Component, public IInjectable {
 public:
  // The keys of the switch labels.
  static constexpr const char* ON_STR = "settings.on";
  static constexpr const char* OFF_STR = "settings.off";

  ~SettingWindow() override;

  // Set by the scene.
  std::vector<engine::Button*> CloseButtons;
  std::vector<engine::Button*> PravacyButtons;
  std::vector<engine::Button*> TermsButtons;
  engine::Button* LanguageButton = nullptr;
  engine::TextLabel* TextLanguageButton = nullptr;
  engine::Button* MusicButton = nullptr;
  engine::TextLabel* TextMusicButton = nullptr;
  engine::Button* SoundButton = nullptr;
  engine::TextLabel* TextSoundButton = nullptr;
  std::string OnSprite;
  std::string OffSprite;

  void Inject(Container& container) override;

  bool IsOpen() const;
  void Open();
  void Close();
  // Asks the window protocol to close it (TryCloseWindowEvent), then closes.
  void RequestClose();


  nlohmann::ordered_json DumpState() const;

 private:
  void RefreshSwitch(engine::Button* button, engine::TextLabel* label, bool on);
  void RefreshSound();
  void RefreshMusic();
  void ToggleSound();
  void ToggleMusic();
  void OpenDocument(Events::DocumentKind document);
  void RefreshLanguage();
  void NextLanguage();
  void PlayClick();

  EventManager* _eventManager = nullptr;
  SettingManager* _settingManager = nullptr;
  const Texts* _texts = nullptr;
  engine::StateDump* _dump = nullptr;
};

}  // namespace Tavrix::Sound
