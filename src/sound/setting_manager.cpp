/*
 * Holds the player's sound, music and language settings on top of a save record, and opens web
 * pages in the browser. Inject must run before Initialize, which fetches the record through the
 * save manager; the getters and setters then work on that record directly. Each setter that
 * changes it calls ForceSave at once, before telling the bus or the texts. With no record, sound
 * and music read as off and the setters change nothing.
 */
#include "sound/setting_manager.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "core/texts.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "events/sound_events.h"
#include "sound/privacy_config.h"
#include "sound/setting_save_date.h"

namespace Tavrix::Sound {

SettingManager::SettingManager() : _privacyPolicyUrl(PrivacyConfig::DEFAULT_PRIVACY_POLICY_URL) {}

void SettingManager::Inject(Container& container) {
  // The two-argument overload sets neither the texts nor the URL opener, so code using them checks
  // for null.
  Inject(container.Resolve<SaveManager>(), container.Resolve<EventManager>());
  _privacyPolicyUrl = container.Resolve<PrivacyConfig>().PrivacyPolicyUrl;
  _urlOpener = &container.Resolve<engine::IUrlOpener>();
  _texts = &container.Resolve<Texts>();
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void SettingManager::Inject(SaveManager& saveManager, EventManager& eventManager) {
  _saveManager = &saveManager;
  _eventManager = &eventManager;
}

void SettingManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback captures this, so the manager must still exist whenever the dump runs it.
  dump.Register("SettingManager", [this] { return DumpState(); });
}

void SettingManager::Initialize() {
  _saveDate = _saveManager->GetSaveData<SettingSaveDate>();
  // The language picked here is applied but not written back to the record; without a record,
  // Choose gets an empty code.
  if (_texts != nullptr) _texts->SetLanguage(_texts->Choose(_saveDate != nullptr ? _saveDate->Language : ""));
}

bool SettingManager::IsSoundOn() const { return _saveDate != nullptr && _saveDate->IsSound; }

void SettingManager::SetIsSoundOn(bool value) {
  if (_saveDate == nullptr) return;
  _saveDate->IsSound = value;
  _saveManager->ForceSave();
}

bool SettingManager::IsMusicOn() const { return _saveDate != nullptr && _saveDate->IsMusic; }

void SettingManager::SetIsMusicOn(bool value) {
  if (_saveDate == nullptr) return;
  _saveDate->IsMusic = value;
  _saveManager->ForceSave();
  // Sent after the save, so a listener that reads IsMusicOn already gets the new value.
  Events::ChangeMusicEvent change;
  change.IsOn = value;
  _eventManager->Send(change);
}

std::string SettingManager::Language() const { return _texts != nullptr ? _texts->Current() : std::string(Texts::ENGLISH); }

bool SettingManager::SetLanguage(const std::string& code) {
  // Checked before storing, so an unknown code leaves both the record and the current language as
  // they were.
  if (_saveDate == nullptr || _texts == nullptr || !_texts->HasLanguage(code)) return false;
  _saveDate->Language = code;
  _saveManager->ForceSave();
  _texts->SetLanguage(code);
  return true;
}

bool SettingManager::OpenPrivacyPolicy() { return OpenAddress(_privacyPolicyUrl, "the privacy policy"); }

bool SettingManager::OpenPage(const std::string& url) { return OpenAddress(url, "the page"); }

bool SettingManager::OpenAddress(const std::string& url, const char* what) {
  if (!IsWebAddress(url)) {
    engine::log::Error("Cannot open {0}: {1} is not a web address", what, url);
    return false;
  }
  if (_urlOpener == nullptr) {
    engine::log::Error("Cannot open {0} page {1}: no URL opener is bound", what, url);
    return false;
  }
  // Open reports failure as a non-empty text; an empty one means success.
  if (const std::string error = _urlOpener->Open(url); !error.empty()) {
    engine::log::Error("Cannot open {0} page {1}: {2}", what, url, error);
    return false;
  }
  return true;
}

nlohmann::ordered_json SettingManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["IsSound"] = IsSoundOn();
  state["IsMusic"] = IsMusicOn();
  state["Language"] = Language();
  state["PrivacyPolicyUrl"] = _privacyPolicyUrl;
  return state;
}

}  // namespace Tavrix::Sound
