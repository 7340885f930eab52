#include "sound/setting_manager.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "events/sound_events.h"
#include "sound/privacy_config.h"
#include "sound/setting_save_date.h"

namespace Tavrix::Sound {

SettingManager::SettingManager() : _privacyPolicyUrl(PrivacyConfig::DEFAULT_PRIVACY_POLICY_URL) {}

void SettingManager::Inject(Container& container) {
  Inject(container.Resolve<SaveManager>(), container.Resolve<EventManager>());
  _privacyPolicyUrl = container.Resolve<PrivacyConfig>().PrivacyPolicyUrl;
  _urlOpener = &container.Resolve<engine::IUrlOpener>();
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void SettingManager::Inject(SaveManager& saveManager, EventManager& eventManager) {
  _saveManager = &saveManager;
  _eventManager = &eventManager;
}

void SettingManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("SettingManager", [this] { return DumpState(); });
}

void SettingManager::Initialize() { _saveDate = _saveManager->GetSaveData<SettingSaveDate>(); }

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
  Events::ChangeMusicEvent change;
  change.IsOn = value;
  _eventManager->Send(change);
}

bool SettingManager::OpenPrivacyPolicy() {
  if (!IsWebAddress(_privacyPolicyUrl)) {
    engine::log::Error("Cannot open the privacy policy: {0} is not a web address", _privacyPolicyUrl);
    return false;
  }
  if (_urlOpener == nullptr) {
    engine::log::Error("Cannot open the privacy policy page {0}: no URL opener is bound", _privacyPolicyUrl);
    return false;
  }
  if (const std::string error = _urlOpener->Open(_privacyPolicyUrl); !error.empty()) {
    engine::log::Error("Cannot open the privacy policy page {0}: {1}", _privacyPolicyUrl, error);
    return false;
  }
  return true;
}

nlohmann::ordered_json SettingManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  state["IsSound"] = IsSoundOn();
  state["IsMusic"] = IsMusicOn();
  state["PrivacyPolicyUrl"] = _privacyPolicyUrl;
  return state;
}

}  // namespace Tavrix::Sound
