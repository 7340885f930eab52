#pragma once
// The settings window: the sound-effects and music switches, the link to the
// privacy-policy page and the close buttons. Opening refreshes both switches
// (picture OnSprite / OffSprite, label "On" / "Off") before the window
// shows. A toggle flips the setting, refreshes its switch and then plays
// "ClickButton" (so turning sound off is silent and turning it on is heard);
// the privacy link opens the page, then plays "ClickButton".
// Dump entry "SettingWindow": {"Open", "Sound", "Music"} (the switch labels).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "core/injectable.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::Sound {

class SettingManager;

class SettingWindow final : public engine::Component, public IInjectable {
 public:
  static constexpr std::string_view ON_STR = "On";
  static constexpr std::string_view OFF_STR = "Off";

  ~SettingWindow() override;

  // Set by the scene.
  std::vector<engine::Button*> CloseButtons;
  std::vector<engine::Button*> PravacyButtons;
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
  void OpenPrivacy();
  void PlayClick();

  EventManager* _eventManager = nullptr;
  SettingManager* _settingManager = nullptr;
  engine::StateDump* _dump = nullptr;
};

}  // namespace Tavrix::Sound
