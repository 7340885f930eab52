#pragma once
// The player's two switches, sound effects and music, kept in the local save
// set (SettingSaveDate) and saved at once on every change. Turning music on
// or off also sends ChangeMusicEvent, on which the sound manager starts or
// stops the music. The player's language choice is kept there too: at
// start-up the manager applies the language of the run (Texts::Choose: the
// command line's, the chosen one, the system's, English), and SetLanguage
// switches and saves. The manager also opens the privacy-policy page.

#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/url_opener.h"

namespace engine {
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;
class EventManager;
class SaveManager;
class Texts;

namespace Sound {

class SettingSaveDate;

class SettingManager {
 public:
  SettingManager();
  SettingManager(const SettingManager&) = delete;
  SettingManager& operator=(const SettingManager&) = delete;

  // Takes the save store and the bus; the privacy address from a bound
  // PrivacyConfig (else the built-in one); the device's URL handler from a
  // bound engine::IUrlOpener (without one no page opens); registers "SettingManager" with
  // the state dump when one is bound.
  void Inject(Container& container);
  void Inject(SaveManager& saveManager, EventManager& eventManager);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: takes the SettingSaveDate record from the save store.
  void Initialize();

  // False when the record is missing; a write is then ignored.
  bool IsSoundOn() const;
  void SetIsSoundOn(bool value);
  // A write also sends ChangeMusicEvent with the new value.
  bool IsMusicOn() const;
  void SetIsMusicOn(bool value);
  // The language shown now (a code of Texts::Languages()).
  std::string Language() const;
  // Shows and saves `code`; false (nothing changes) for a language without a
  // table or while the record is missing.
  bool SetLanguage(const std::string& code);

  const std::string& PrivacyPolicyUrl() const { return _privacyPolicyUrl; }
  void SetPrivacyPolicyUrl(std::string url) { _privacyPolicyUrl = std::move(url); }
  // Opens the privacy-policy page in the device's browser; false (logged)
  // when the address is not a web address or the page cannot be opened.
  bool OpenPrivacyPolicy();
  // Opens `url` in the device's browser, as OpenPrivacyPolicy does.
  bool OpenPage(const std::string& url);
  // The handler pages are opened with (outlives the manager).
  void SetUrlOpener(engine::IUrlOpener& opener) { _urlOpener = &opener; }

  // {"IsSound", "IsMusic", "Language", "PrivacyPolicyUrl"}
  nlohmann::ordered_json DumpState() const;

 private:
  bool OpenAddress(const std::string& url, const char* what);

  SaveManager* _saveManager = nullptr;
  EventManager* _eventManager = nullptr;
  SettingSaveDate* _saveDate = nullptr;
  Texts* _texts = nullptr;
  std::string _privacyPolicyUrl;
  engine::IUrlOpener* _urlOpener = nullptr;
};

}  // namespace Sound
}  // namespace Tavrix
