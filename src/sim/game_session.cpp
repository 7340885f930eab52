#include "sim/game_session.h"

#include <algorithm>
#include <string_view>

#include "ad/ad_manager.h"
#include "analytics/desktop_social_sdk.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "root/game_root.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "events/screen_events.h"
#include "fortune/wheel_fortune_manager.h"
#include "map/map_manager.h"
#include "raid/attack_manager.h"
#include "raid/raid_manager.h"
#include "sim/buy_policy.h"
#include "slot/slot_manager.h"
#include "time/time_manager.h"
#include "tutor/tutor_lock_attack.h"
#include "tutor/tutor_manager.h"
#include "ui/scroll_area_types.h"

namespace Tavrix::Sim {
// The lock key of the attack and raid result popup, taken from the end of a
// mini-game until the player closes it; the tutorial knows it by its class
// name.
struct RaidFinishPopup {};
}  // namespace Tavrix::Sim

namespace sim {
namespace {

namespace Events = Tavrix::Events;

// Virtual time: one frame a second; what the screens take, in frames.
constexpr double kFrameSeconds = 1.0;
constexpr int kStartFrames = 6;     // loading, and the tutorial's five-frame wait
constexpr int kReelFrames = 2;      // reels turning
constexpr int kPrizeFrames = 1;     // the prize shown
constexpr int kMiniGameFrames = 4;  // the rival village opens, the player taps
constexpr int kPopupFrames = 3;     // the result popup slides in and is read
constexpr int kWheelFrames = 3;     // the wheel's animation
constexpr int kAdFrames = 30;       // a rewarded video
constexpr int kEndFrames = 2;       // delayed announcements land before quitting
// A session never takes more actions than this (a rule loop would hang).
constexpr int kMaxActions = 200000;

// Logged on every start because the simulation binds no sheet addresses and
// no audio device; not the rules' doing.
constexpr std::string_view kExpectedWarnings[] = {"SoundsManager: no open audio system"};

bool IsExpected(const std::string& text) {
  return std::any_of(std::begin(kExpectedWarnings), std::end(kExpectedWarnings),
                     [&](std::string_view expected) { return text.starts_with(expected); });
}

enum class MiniGame { None, Attack, Raid };

class GameSession {
 public:
  GameSession(const Balance& balance, SimServices& services, const PlayStyle& style, PlayerState& player)
      : _style(style), _player(player), _record(player.record), _ads(services.Ads()) {
    _root = std::make_unique<Tavrix::GameRoot>(_time, _scheduler, balance.settings);
    _root->Install(services.For(player.store, player.clock, _scene, _dump, _social, _ads));
    Subscribe();
    const bool firstRun = !player.store.HasKey(Tavrix::SaveManager::SAVE_KEY);
    _root->Initialize();
    if (firstRun) Resolve<Tavrix::SaveManager>().ForceSave();  // as the game does on a first start
    CountRivalLosses();
    SendSheets(balance, Bus());
  }

  ~GameSession() {
    _scheduler.StopAll();
    _root.reset();
    for (const auto& entry : _log.Entries()) {
      if (entry.level == engine::log::Level::Info || IsExpected(entry.text)) continue;
      ++_record.logged[entry.text];
    }
  }

  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  void Play() {
    ++_record.sessions;
    Frames(kStartFrames);
    if (Economy().Multi() != _style.bet) Economy().SetMulti(_style.bet);
    for (int action = 0; action < kMaxActions; ++action) {
      if (_privacyAsked) {
        _privacyAsked = false;
        Bus().Send(Events::PrivacyAcceptEvent{});  // the player accepts in the privacy window
        Frames(1);
        continue;
      }
      if (_pending != MiniGame::None) {
        PlayMiniGame();
        continue;
      }
      if (Tutor().IsActive()) {
        if (!TutorialStep()) {
          ++_record.tutorialStuck;
          break;
        }
        continue;
      }
      TakeWheelIfFree();
      if (Slots().IsPossibleWork()) {
        if (!Spin()) break;  // refused although possible: nothing more to do in this session
        Buy();
        continue;
      }
      if (WatchAd()) continue;
      break;
    }
    Frames(kEndFrames);
    _player.village = Snapshot();
    _record.samples.push_back({_player.Day(), Economy().SoftMoney(), _record.Earned(), Maps().CurPlayerMapIndex()});
  }

 private:
  template <typename T>
  T& Resolve() {
    return _root->GetContainer().Resolve<T>();
  }
  Tavrix::EventManager& Bus() { return Resolve<Tavrix::EventManager>(); }
  Tavrix::EconomyManager& Economy() { return Resolve<Tavrix::EconomyManager>(); }
  Tavrix::MapManager& Maps() { return Resolve<Tavrix::MapManager>(); }
  Tavrix::Slot::SlotManager& Slots() { return Resolve<Tavrix::Slot::SlotManager>(); }
  Tavrix::Tutor::TutorManager& Tutor() { return Resolve<Tavrix::Tutor::TutorManager>(); }
  Tavrix::LockManager& Locks() { return Resolve<Tavrix::LockManager>(); }

  void Frames(int n) { _driver.RunFrames(n); }

  void Frame() {
    _player.clock.Advance(kFrameSeconds);
    _root->Tick();
    _scheduler.Update();
  }

  // --- The views' duties ------------------------------------------------------

  void Subscribe() {
    auto& bus = Bus();
    bus.Subscribe<Events::GetPrize>(this, &GameSession::OnGetPrize);
    bus.Subscribe<Events::MapUgraded>(this, &GameSession::OnMapUgraded);
    bus.Subscribe<Events::EndRaidEvent>(this, &GameSession::OnEndRaid);
    bus.Subscribe<Events::OpenPrivacyAcceptEvent>(this, &GameSession::OnOpenPrivacyAccept);
  }

  // The scene flow opens a rival village for an attack (unless the tutorial
  // holds it back) or a raid, after the prize has been shown.
  void OnGetPrize(const Events::GetPrize& prize) {
    if (prize.Prize.TypePrize == Tavrix::TypePrize::Raid) {
      _pending = MiniGame::Raid;
    } else if (prize.Prize.TypePrize == Tavrix::TypePrize::Attack &&
               !Locks().IsLocked<Tavrix::Tutor::TutorLockAttack>()) {
      _pending = MiniGame::Attack;
    }
  }

  // The slot machine restarts its map spin count; the simulation notes the
  // finished map.
  void OnMapUgraded(const Events::MapUgraded&) {
    NoteFinished(Maps().CurPlayerMapIndex() - 1);
    Slots().SetMapSpinsCount(0);
  }

  void OnEndRaid() { _raidEnded = true; }
  void OnOpenPrivacyAccept() { _privacyAsked = true; }

  void NoteFinished(int map) {
    if (map < 0 || map >= static_cast<int>(_record.finishes.size()) || _record.finishes[static_cast<size_t>(map)]) {
      return;
    }
    _record.finishes[static_cast<size_t>(map)] = MapFinish{_player.Day(), Slots().MapSpinsCount()};
  }

  // --- Playing ------------------------------------------------------------------

  // False when the slot engine refuses the spin.
  bool Spin() {
    if (Slots().TryGenerate().empty()) return false;
    ++_record.spins;
    Frames(kReelFrames);
    const int before = Economy().SoftMoney();
    const Tavrix::Prize prize = Slots().TryGetPrize();
    _record.coins[static_cast<int>(CoinSource::Table)] += Economy().SoftMoney() - before;
    switch (prize.TypePrize) {
      case Tavrix::TypePrize::Coin:
        ++_record.coinPrizes;
        break;
      case Tavrix::TypePrize::Energy:
        ++_record.energyPrizes;
        break;
      case Tavrix::TypePrize::Protect:
        ++_record.shieldPrizes;
        break;
      case Tavrix::TypePrize::Attack:
        ++_record.attackPrizes;
        break;
      case Tavrix::TypePrize::Raid:
        ++_record.raidPrizes;
        break;
      case Tavrix::TypePrize::None:
        break;
    }
    Frames(kPrizeFrames);
    return true;
  }

  void Buy() {
    auto& maps = Maps();
    auto& economy = Economy();
    for (;;) {
      const auto building = ChooseBuilding(_style.policy, maps, economy.SoftMoney());
      if (!building) return;
      const int before = economy.SoftMoney();
      const int map = maps.CurPlayerMapIndex();
      const int level = maps.GetBuildingLevel(*building);
      const bool broken = maps.IsBuildingNumBroken(*building);
      maps.UpgradeBuilding(*building);
      const bool bought = maps.CurPlayerMapIndex() != map || maps.GetBuildingLevel(*building) != level ||
                          maps.IsBuildingNumBroken(*building) != broken;
      if (!bought) return;  // refused: nothing more to buy now
      _record.spent += before - economy.SoftMoney();
      const int last = static_cast<int>(maps.GetAllMaps().size()) - 1;
      if (maps.CurPlayerMapIndex() == last && maps.IsMapComplete(maps.GetCurrentMap())) {
        NoteFinished(last);
        return;
      }
    }
  }

  void PlayMiniGame() {
    const MiniGame game = std::exchange(_pending, MiniGame::None);
    auto& maps = Maps();
    const int32_t rival = maps.AddRandomPlayer();
    int64_t won = 0;
    if (game == MiniGame::Attack) {
      auto& attack = Resolve<Tavrix::Raid::AttackManager>();
      attack.InitAttack();
      Frames(kMiniGameFrames);
      const int buildings = std::max<int>(1, static_cast<int>(maps.GetCurrentMap(rival).Buildings.size()));
      std::uniform_int_distribution<int> target(0, buildings - 1);
      const auto reward = attack.ApplyAttackReward(rival, target(_player.choices));
      won = reward.RewardSoft;
      if (reward.Blocked) ++_record.attacksBlocked;
    } else {
      auto& raid = Resolve<Tavrix::Raid::RaidManager>();
      _raidEnded = false;
      raid.InitRaid();
      Frames(kMiniGameFrames);
      // Which spot is dug does not matter: the raid decides what a dig finds.
      for (int dig = 0; !_raidEnded && dig < 1000; ++dig) {
        if (const auto reward = raid.ApplyRaidReward()) won += reward->RewardSoft;
        Frames(1);
      }
    }
    // The result popup holds its lock until the player closes it, then pays.
    Locks().Lock<Tavrix::Sim::RaidFinishPopup>();
    Frames(kPopupFrames);
    Locks().Unlock<Tavrix::Sim::RaidFinishPopup>();
    const int before = Economy().SoftMoney();
    Economy().AddSoftMoneyForDelay(static_cast<int>(std::min<int64_t>(won, INT32_MAX)), 1.45f);
    const CoinSource source = game == MiniGame::Attack ? CoinSource::Attack : CoinSource::Raid;
    _record.coins[static_cast<int>(source)] += Economy().SoftMoney() - before;
    Frames(kPrizeFrames);
  }

  void TakeWheelIfFree() {
    auto& wheel = Resolve<Tavrix::WheelFortune::WheelFortuneManager>();
    if (!Resolve<Tavrix::TimeUtils::TimeManager>().IsTimeValidate() || wheel.IsUsedFortune()) return;
    const int before = Economy().SoftMoney();
    if (wheel.TryUseFree() < 0) return;
    Frames(kWheelFrames);
    wheel.TryGetPrize();
    _record.coins[static_cast<int>(CoinSource::Wheel)] += Economy().SoftMoney() - before;
    ++_record.wheelSpins;
  }

  // A rewarded ad when energy has run out, while today's allowance lasts.
  bool WatchAd() {
    if (_style.adsPerDay <= 0) return false;
    const auto today = static_cast<int64_t>(_player.Day());
    if (today != _player.adsDay) {
      _player.adsDay = today;
      _player.adsToday = 0;
    }
    auto& ads = Resolve<Tavrix::Ad::AdManager>();
    if (_player.adsToday >= _style.adsPerDay || !ads.IsRewardReady()) return false;
    ++_player.adsToday;
    ++_record.adsWatched;
    const int before = Economy().SoftMoney();
    if (_style.adReward == AdReward::Spins) {
      ads.ShowRewardSpin();
    } else {
      ads.ShowRewardCoin();
    }
    _record.coins[static_cast<int>(CoinSource::Ads)] += Economy().SoftMoney() - before;
    Frames(kAdFrames);
    return true;
  }

  // What the player does at the current tutorial step; false when the step
  // cannot be done (the player then quits, and the tutorial is over).
  bool TutorialStep() {
    auto& tutor = Tutor();
    const int step = tutor.IndexStep();
    switch (step) {
      case 0:
        Bus().Send(Events::OpenUpgradePopupEvent{});
        break;
      case 1: {
        const int before = Economy().SoftMoney();
        Maps().UpgradeBuilding(0);
        _record.spent += before - Economy().SoftMoney();
        // The map scene shows the upgrade under its lock.
        Locks().Lock<Events::BuildingUpgrade>();
        Locks().Unlock<Events::BuildingUpgrade>();
        break;
      }
      case 2:
      case 5:
      case 8: {
        Events::TuturButtonClickEvent click;
        click.Step = step;
        Bus().Send(click);
        break;
      }
      case 3: {
        Events::SwapScreenEvent swap;
        swap.Direction = Tavrix::UI::ScrollAreaDirectionSwap::Up;
        Bus().Send(swap);
        break;
      }
      default:  // 4, 7 and 9 spin for their prize
        return Slots().IsPossibleWork() && Spin();
    }
    Frames(1);
    return tutor.IndexStep() != step || _pending != MiniGame::None || !tutor.IsActive();
  }

  // --- Rivals -------------------------------------------------------------------

  VillageSnapshot Snapshot() {
    auto& maps = Maps();
    VillageSnapshot village;
    village.map = maps.CurPlayerMapIndex();
    for (int i = 0; i < 5; ++i) {
      village.levels[i] = maps.GetBuildingLevel(i);
      village.broken[i] = maps.IsBuildingNumBroken(i);
    }
    village.shields = maps.GetCountShields();
    return village;
  }

  // The map manager's start-up has let rivals at the village: what they took.
  void CountRivalLosses() {
    if (!_player.village) return;
    const VillageSnapshot& before = *_player.village;
    const VillageSnapshot after = Snapshot();
    if (after.map != before.map) return;
    _record.rivalHitsAbsorbed += std::max(0, before.shields - after.shields);
    const Tavrix::Map& map = Maps().GetCurrentMap();
    for (int i = 0; i < 5; ++i) {
      const int lost = before.levels[i] - after.levels[i];
      if (lost <= 0) continue;
      _record.rivalLevelsLost += lost;
      _record.rivalRebuildCoins += RestoreCost(map, i, after.levels[i], after.broken[i], before.levels[i]) -
                                   RestoreCost(map, i, before.levels[i], before.broken[i], before.levels[i]);
    }
  }

  const PlayStyle& _style;
  PlayerState& _player;
  PlayerRecord& _record;
  Tavrix::Ad::AdsSettings _ads;
  engine::log::Capture _log{true, engine::log::Capture::Scope::Thread};
  engine::FrameTime _time;
  engine::Scheduler _scheduler{_time};
  engine::Scene _scene{_time, _scheduler};
  engine::StateDump _dump;
  Tavrix::Analytics::DesktopSocialSdk _social{_scheduler};
  std::unique_ptr<Tavrix::GameRoot> _root;
  engine::FixedStepDriver _driver{_time, kFrameSeconds, [this] { Frame(); }};

  MiniGame _pending = MiniGame::None;
  bool _raidEnded = false;
  bool _privacyAsked = false;
};

}  // namespace

SimServices::SimServices() {
  _ads.Wrapper = std::string(Tavrix::Ad::AdsSettings::WRAPPER_FAKE);
  _ads.FakeShowsAds = true;
  _sheets.ServiceBase.clear();
}

Tavrix::GameServices SimServices::For(engine::IKeyValueStore& store, engine::IClock& clock, engine::Scene& scene,
                                      engine::StateDump& dump, Tavrix::Analytics::ISocialSdk& social,
                                      Tavrix::Ad::AdsSettings& ads) {
  Tavrix::GameServices services;
  services.store = &store;
  services.clock = &clock;
  services.http = &_http;
  services.dump = &dump;
  services.urlOpener = &_urls;
  services.audio = &_audio;
  services.scene = &scene;
  services.analytics = &_analytics;
  services.socialSdk = &social;
  services.sheets = &_sheets;
  services.privacy = &_privacy;
  services.storePage = &_storePage;
  services.adsSettings = &ads;
  services.texts = &_texts;
  services.soundFiles = &_soundFiles;
  return services;
}

PlayerState::PlayerState(uint64_t seed, engine::DateTime origin_)
    : clock(origin_, 0, 0), origin(origin_), choices(seed ^ 0x5eedc0ffeeULL) {
  record.seed = seed;
}

double PlayerState::Day() const { return clock.UtcNow().SecondsSince(origin) / 86400.0; }

void PlaySession(const Balance& balance, SimServices& services, const PlayStyle& style, PlayerState& player) {
  GameSession session(balance, services, style, player);
  session.Play();
}

}  // namespace sim
