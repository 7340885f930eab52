#pragma once
// What the program supplies to the game's managers: the platform services
// and the build's configuration records. The composition root binds every
// one of them before any manager is wired, so each manager's Inject sees
// them all. Every member must be set (they outlive the root).

namespace engine {
class AudioSystem;
class HttpClient;
class IClock;
class IKeyValueStore;
class IUrlOpener;
class Scene;
class StateDump;
}  // namespace engine

namespace Tavrix {

class Container;
class Texts;
namespace Ad {
struct AdsSettings;
}
namespace Analytics {
class AnalyticsWrapper;
class ISocialSdk;
}  // namespace Analytics
namespace Config {
struct SheetsConfig;
}
namespace RateUs {
struct StorePageConfig;
}
namespace Sound {
struct PrivacyConfig;
class SoundFiles;
}

struct GameServices {
  engine::IKeyValueStore* store = nullptr;
  engine::IClock* clock = nullptr;
  engine::HttpClient* http = nullptr;
  engine::StateDump* dump = nullptr;
  engine::IUrlOpener* urlOpener = nullptr;
  engine::AudioSystem* audio = nullptr;
  // The scene the views live in (sound sources live there too).
  engine::Scene* scene = nullptr;
  Analytics::AnalyticsWrapper* analytics = nullptr;
  Analytics::ISocialSdk* socialSdk = nullptr;
  Config::SheetsConfig* sheets = nullptr;
  Sound::PrivacyConfig* privacy = nullptr;
  RateUs::StorePageConfig* storePage = nullptr;
  Ad::AdsSettings* adsSettings = nullptr;
  // The player-facing texts of every language (assets/texts/).
  Texts* texts = nullptr;
  // The sound files that replace recipes (assets/sounds/).
  Sound::SoundFiles* soundFiles = nullptr;

  // Binds each member under its own type; a member left unset is a
  // ContainerException naming it.
  void Bind(Container& container) const;
};

}  // namespace Tavrix
