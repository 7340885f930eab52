/*
 * Fills the upgrade rows from the player's map and coins and decides when the popup may show.
 * Purchases, map changes, coin changes and loaded configs all lead to UpgradeAllItems, which
 * refills the whole list instead of patching one row. Opening passes through OnEnable, which
 * switches the node off again when MayOpen refuses. A row's button calls Buy, which hands the
 * purchase to MapManager and then asks to close. Inject must come first, and _started tells
 * whether Start has made its first fill.
 */
#include "views/map/building_upgrade_popup.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/lock_manager.h"
#include "core/tween_helper.h"
#include "economy/economy_manager.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "events/config_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "events/raid_events.h"
#include "views/map/building_upgrade_popup_item.h"
#include "views/map/finish_map_popup.h"
#include "map/map_manager.h"
#include "tutor/tutor_lock_close_update.h"
#include "tutor/tutor_manager.h"
#include "kit/popup_motion.h"
#include "sound/play_sound.h"

namespace Tavrix {
void BuildingUpgradePopup::Inject(Container& container) {
  _event_manager = &container.Resolve<EventManager>();
  _subs.Bind(*_event_manager);
  _map_manager = &container.Resolve<MapManager>();
  _economy_manager = &container.Resolve<EconomyManager>();
  _lock_manager = &container.Resolve<LockManager>();
  _tutor_manager = container.TryResolve<Tutor::TutorManager>();
  _dump = container.TryResolve<engine::StateDump>();
  // Subscribed right after injection, for the whole lifetime.
  _subs.Subscribe<Events::DoOpenUpgradePopup>(this, &BuildingUpgradePopup::OnDoOpen);
  _subs.Subscribe<Events::DoCloseUpgradePopup>(this, &BuildingUpgradePopup::OnDoClose);
  _subs.Subscribe<Events::Unlocked>(this, &BuildingUpgradePopup::OnUnlocked);
  // The raid flag has to be right at the very first opening, so these events cannot wait for
  // Start.
  _subs.Subscribe<Events::StartAttackEvent>(this, &BuildingUpgradePopup::OnAttackStart);
  _subs.Subscribe<Events::StartRaidEvent>(this, &BuildingUpgradePopup::OnRaidStart);
  _subs.Subscribe<Events::RewardFlightEvent>(this, &BuildingUpgradePopup::OnRewardFlight);
  if (_dump != nullptr) _dump->Register("BuildingUpgradePopup", [this] { return DumpState(); });
}

void BuildingUpgradePopup::Start() {
  _started = true;
  _subs.Subscribe<Events::MapUgraded>(this, &BuildingUpgradePopup::OnMapUgraded);
  _subs.Subscribe<Events::BuildingUpgrade>(this, &BuildingUpgradePopup::OnBuildingUpgrade);
  _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &BuildingUpgradePopup::OnSoftMoneyUpdate);
  _subs.Subscribe<Events::ConfigsLoadedEvent>(this, &BuildingUpgradePopup::OnConfigsLoaded);
  UpgradeAllItems();
}

BuildingUpgradePopup::~BuildingUpgradePopup() {
  if (_dump != nullptr) _dump->Unregister("BuildingUpgradePopup");
}

// Step 0 of an active tutorial still allows opening, while step 1 or later refuses; without a
// tutor manager the tutorial is not considered.
bool BuildingUpgradePopup::MayOpen() const {
  if (_isRaidActive) return false;
  if (_lock_manager->IsLocked<FinishMapPopup>()) return false;
  if (_tutor_manager != nullptr && _tutor_manager->IsActive() && _tutor_manager->IndexStep() != 0) return false;
  return true;
}

void BuildingUpgradePopup::OnEnable() {
  if (!MayOpen()) {
    // Refusing here covers every way the node can be enabled, and the early return keeps the open
    // event and both sounds from going out.
    GetNode().SetActive(false);
    return;
  }
  // Before Start the fill is left to Start itself; on later openings the rows are brought up to
  // date here.
  if (_started) UpgradeAllItems();
  _event_manager->Send(Events::OpenUpgradePopupEvent{});
  PlaySound(*_event_manager, "ClickButton");
  PlaySound(*_event_manager, "OpenWindow");
}

// Both conditions are needed: a popup marked as shown does not count as open while a parent node
// is inactive.
bool BuildingUpgradePopup::IsOpen() const { return GetNode().ActiveInHierarchy() && Scene::Kit::IsPopupShown(GetNode()); }

void BuildingUpgradePopup::OnDoOpen(const Events::DoOpenUpgradePopup& open) {
  Scene::Kit::ShowPopup(GetNode());
  // A popup that refused to open (see MayOpen) marks nothing.
  if (GetNode().ActiveInHierarchy()) Focus(open.BuildingNum);
}

void BuildingUpgradePopup::OnDisable() { EndFocus(); }

void BuildingUpgradePopup::Focus(int buildNum) {
  // An earlier mark is cleared before the checks below, so a request that marks nothing does not
  // leave the old row marked.
  EndFocus();
  // On the first opening the rows are made by Start, a frame later.
  if (!_started) UpgradeAllItems();
  // With 5 rows, numbers 0 to 4 are accepted; -1 or 5 marks nothing.
  if (focusFrame == nullptr || buildNum < 0 || buildNum >= static_cast<int>(upgradeItems.size())) return;
  const BuildingUpgradePopupItem* row = upgradeItems[static_cast<size_t>(buildNum)];
  if (row == nullptr || !row->GetNode().ActiveSelf()) return;
  _focus_row = buildNum;
  engine::Node& frame = *focusFrame;
  // The frame belongs to the scene, so its token is kept to tell later whether the raw pointer may
  // still be used.
  _focus_life = frame.Lifetime();
  // Copying the anchored position lines the two up because the frame sits under the same parent as
  // the rows.
  frame.SetAnchoredPosition(row->GetNode().AnchoredPosition());
  frame.SetAsLastSibling();  // over the rows made after it
  frame.SetAlpha(0);
  frame.SetActive(true);
  // Two soft pulses while the popup opens, then a fade.
  _focus_seq = TweenHelper::ReplaceSequence(_focus_seq);
  // A quarter of 1.6 s is 0.4 s. The two pulses take 0.4 s each, the last rise 0.2 s and the fade
  // 0.6 s, which adds up to FOCUS_SECONDS; a changed factor must be balanced by another.
  const float pulse = FOCUS_SECONDS / 4;
  for (int i = 0; i < 2; ++i) {
    _focus_seq->Append(engine::tween::Fade(frame, 1.0f, pulse * 0.5f).SetEase(engine::Ease::OutQuad));
    _focus_seq->Append(engine::tween::Fade(frame, 0.6f, pulse * 0.5f).SetEase(engine::Ease::InOutQuad));
  }
  _focus_seq->Append(engine::tween::Fade(frame, 1.0f, pulse * 0.5f));
  _focus_seq->Append(engine::tween::Fade(frame, 0.0f, pulse * 1.5f).SetEase(engine::Ease::InQuad));
  _focus_seq->AppendCallback([this] {
    _focus_row = -1;
    if (!_focus_life.expired()) focusFrame->SetActive(false);
  });
  _focus_seq->Play();
}

void BuildingUpgradePopup::EndFocus() {
  _focus_row = -1;
  if (_focus_seq != nullptr) {
    // The member gives up the sequence before the reset, so it no longer refers to the one being
    // stopped.
    engine::SequencePtr seq = std::move(_focus_seq);
    TweenHelper::ResetSequence(seq, false);
  }
  // The frame may be gone first when the whole scene is torn down.
  if (!_focus_life.expired()) focusFrame->SetActive(false);
}

// Unlike Close, this does not look at TutorLockCloseUpdate, so the event hides the popup even
// while the tutorial holds that lock.
void BuildingUpgradePopup::OnDoClose() { Scene::Kit::HidePopup(GetNode()); }

void BuildingUpgradePopup::Close() {
  if (_lock_manager->IsLocked<Tutor::TutorLockCloseUpdate>()) return;
  Scene::Kit::HidePopup(GetNode());
}

// One flag serves both attacks and raids: either start event sets it and Unlocked clears it.
void BuildingUpgradePopup::OnUnlocked() { _isRaidActive = false; }

void BuildingUpgradePopup::OnAttackStart() { _isRaidActive = true; }

void BuildingUpgradePopup::OnRaidStart() { _isRaidActive = true; }

void BuildingUpgradePopup::OnMapUgraded() { UpgradeAllItems(); }

void BuildingUpgradePopup::OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade) {
  if (upgrade.PlayerId == MapManager::PLAYER_ID) UpgradeAllItems();
}

void BuildingUpgradePopup::OnSoftMoneyUpdate() { UpgradeAllItems(); }

void BuildingUpgradePopup::OnRewardFlight(const Events::RewardFlightEvent& reward) {
  // Going through Close keeps the tutorial's hold in force for this automatic closing too.
  if (reward.Prize == TypePrize::Coin && IsOpen()) Close();
}

void BuildingUpgradePopup::OnConfigsLoaded(const Events::ConfigsLoadedEvent& loaded) {
  // A failed load leaves the rows as they were.
  if (loaded.Success) UpgradeAllItems();
}

// Rows are added but never removed. With 3 scene rows and 5 buildings, makeRow is called for 3 and
// 4; if the next map has 4 buildings, row 4 stays in the list and is only hidden.
void BuildingUpgradePopup::UpgradeAllItems() {
  const Map& map = _map_manager->GetCurrentMap(MapManager::PLAYER_ID);
  const int count = static_cast<int>(map.Buildings.size());
  while (static_cast<int>(upgradeItems.size()) < count && makeRow) {
    BuildingUpgradePopupItem* row = makeRow(static_cast<int>(upgradeItems.size()));
    // The list would not grow after a null row, so going on would loop forever.
    if (row == nullptr) break;
    upgradeItems.push_back(row);
  }
  const int coins = _economy_manager->SoftMoney();
  for (int b = 0; b < static_cast<int>(upgradeItems.size()); ++b) {
    BuildingUpgradePopupItem* row = upgradeItems[static_cast<size_t>(b)];
    if (row == nullptr) continue;
    row->GetNode().SetActive(b < count);
    // Rows past the map's buildings must stop here, since the index would run beyond map.Buildings
    // below.
    if (b >= count) continue;
    const auto* cur = _map_manager->GetCurrentUpgrade(map, b);
    const auto* next = _map_manager->GetNextUpgrade(map, b);
    const bool broken = _map_manager->IsBuildingNumBroken(b);
    const Map::Building& building = map.Buildings[static_cast<size_t>(b)];
    const int levels = static_cast<int>(building.Upgrades.size());
    row->SetName(building.Name);
    // The index is captured by value, so each button keeps the number of its own building.
    auto buy = [this, b] { Buy(b); };
    // No next upgrade means the last level: the right side stays empty, and the price of 0 is
    // never seen because maxLevel hides the label and the button.
    if (next == nullptr) {
      row->Init(cur ? cur->Sprite : "", cur ? cur->Template : "", "", "", cur ? cur->Level : 0, levels, 0, true, buy, broken,
                false);
    } else if (cur == nullptr) {
      // Nothing stands yet: the row shows what the purchase builds, alone.
      row->Init(next->Sprite, next->Template, "", "", 0, levels, next->Price, false, buy, broken, coins >= next->Price);
    } else {
      // A balance equal to the price is enough: 300 coins can pay 300, while 299 leave the button
      // disabled.
      row->Init(cur ? cur->Sprite : "", cur ? cur->Template : "", next->Sprite, next->Template, cur ? cur->Level : 0,
                levels, next->Price, false, buy, broken, coins >= next->Price);
    }
  }
  if (static_cast<int>(upgradeItems.size()) < count) {
    engine::log::Error("BuildingUpgradePopup: {} rows for {} buildings", upgradeItems.size(), count);
  }
}

void BuildingUpgradePopup::Buy(int buildNum) {
  PlaySound(*_event_manager, "BuyBuilding");
  _map_manager->UpgradeBuilding(buildNum, MapManager::PLAYER_ID);
  // While the tutorial holds its lock this does nothing, so the popup can stay up after a
  // purchase.
  Close();
}

nlohmann::ordered_json BuildingUpgradePopup::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const BuildingUpgradePopupItem* row : upgradeItems) {
    if (row == nullptr || !row->GetNode().ActiveSelf()) continue;
    nlohmann::ordered_json entry;
    entry["Caption"] = row->Caption();
    // The price is read back from the label. Init writes it with std::to_string, which stoll can
    // parse; text that does not start with a number would make stoll throw.
    entry["Price"] = row->PriceShown() ? nlohmann::ordered_json(std::stoll(row->PriceText())) : nullptr;
    entry["CanBuy"] = row->CanBuy();
    rows.push_back(std::move(entry));
  }
  state["Rows"] = std::move(rows);
  state["FocusRow"] = _focus_row >= 0 ? nlohmann::ordered_json(_focus_row) : nullptr;
  return state;
}

}  // namespace Tavrix
