/*
 * Turns the last simulated attack into a popup. Start queues a delayed task when there is news,
 * and Show then picks the names, fills the labels, wires both buttons, takes the lock and opens
 * the popup. The chosen names stay in _attackers and _smashed, so ShowText can rebuild the body in
 * a new language without drawing other rivals. Close undoes what Show took and may send the player
 * to the village. Inject must have run before Start, which uses the managers unchecked.
 */
#include "views/map/attack_news_popup.h"

#include <algorithm>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/rand_utils.h"
#include "engine/data/state_dump.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/map_events.h"
#include "events/screen_events.h"
#include "kit/click_action.h"
#include "kit/localized_text.h"
#include "kit/popup_motion.h"
#include "kit/queue_task.h"
#include "map/map_view_keys.h"
#include "raid/raid_manager_settings.h"
#include "sound/play_sound.h"
#include "tutor/tutor_lock_window.h"

namespace Tavrix {
namespace {

// "A", "A and B", "A, B and C" in the language of `texts`.
std::string Joined(const Texts& texts, const std::vector<std::string>& names) {
  // For A, B and C the loop adds only the middle name, giving "A, B", and AND_TEXT then joins that
  // with C. With one name the loop never runs and the name returns as it is.
  if (names.empty()) return {};
  std::string head = names.front();
  for (size_t i = 1; i + 1 < names.size(); ++i) head += ", " + names[i];
  if (names.size() == 1) return head;
  return texts.Format(AttackNewsPopup::AND_TEXT, {head, names.back()});
}

// A single blocked attack has its own sentence; more take the plural text.
std::string Counted(const Texts& texts, const char* one, const char* many, int count) {
  // The count goes in twice: as the argument for {0} and as the TextRef's own count. Zero would
  // take the plural text, but Text calls this only for a positive number.
  return count == 1 ? texts.Get(one) : texts.Text(TextRef{many, {int64_t{count}}, count});
}

}  // namespace

AttackNewsPopup::~AttackNewsPopup() {
  // The registered callback captures this, so the entry must go before the object does.
  if (_dump != nullptr) _dump->Unregister("AttackNews");
}

void AttackNewsPopup::Inject(Container& container) {
  _mapManager = &container.Resolve<MapManager>();
  _eventManager = &container.Resolve<EventManager>();
  _lockManager = &container.Resolve<LockManager>();
  _queueManager = &container.Resolve<QueueManager>();
  // Only a pointer to the raid's list is kept, so those settings must outlive the popup.
  if (auto* raid = container.TryResolve<Raid::RaidManagerSettings>()) _rivalNames = &raid->FakeNames;
  if (Texts* texts = container.TryResolve<Texts>()) {
    _texts = texts;
    _language = texts->Changed.Connect([this] {
      // A closed popup needs no rewrite, since Show builds the text afresh.
      if (IsOpen()) ShowText();
    });
  }
  _dump = container.TryResolve<engine::StateDump>();
  if (_dump != nullptr) _dump->Register("AttackNews", [this] { return DumpState(); });
}

void AttackNewsPopup::Start() {
  if (!_mapManager->LastAttackNews()) return;
  // In the village's queue, so it waits its turn with the upgrade effects and
  // the rating prompt, and behind the tutorial's windows.
  Scene::Kit::AddGuardedTask(*_queueManager, *_lockManager, TypeKey::Of<Events::BuildingUpgrade>(), Lifetime(),
                             {.End = [this] { Show(); },
                              .Time = SHOW_DELAY,
                              .WaitFor = TypeKey::Of<Tutor::TutorLockWindow>()});
}

// Covers destruction while the popup is open, when Close never runs and the lock would stay held.
void AttackNewsPopup::OnDestroy() { _lock.Release(); }

TextRef AttackNewsPopup::Title(const MapManager::AttackNews& news) {
  return Scene::Kit::Key(news.Hit.empty() ? TITLE_BLOCKED : TITLE_SMASHED);
}

std::string AttackNewsPopup::Text(const Texts& texts, const MapManager::AttackNews& news,
                                  const std::vector<std::string>& attackers, const std::vector<std::string>& smashed) {
  std::string text = texts.Format(ATTACKERS_TEXT, {Joined(texts, attackers)});
  // With 3 attacks and 1 blocked this gives the "some, one" sentence; with 2 and 2 the "all, many"
  // one; with 1 and 1 the "all, one" one. With nothing blocked the line is left out.
  if (news.Blocked > 0) {
    text += '\n';
    text += news.Blocked == news.Attacks
                ? Counted(texts, BLOCKED_ALL_ONE_TEXT, BLOCKED_ALL_MANY_TEXT, news.Blocked)
                : Counted(texts, BLOCKED_SOME_ONE_TEXT, BLOCKED_SOME_MANY_TEXT, news.Blocked);
  }
  // Tests the resolved names rather than news.Hit, so hits whose slots gave no name add no empty
  // sentence.
  if (!smashed.empty()) {
    // A building's text key is "building.<its English name>".
    std::vector<std::string> names;
    for (const std::string& name : smashed) names.push_back(texts.Get("building." + name));
    text += '\n';
    text += texts.Format(SMASHED_TEXT, {Joined(texts, names)});
  }
  return text;
}

std::vector<std::string> AttackNewsPopup::AttackerNames(int count) const {
  // The rivals go by the raid's names, each attack by another one while the
  // list lasts; without names they are just rivals.
  std::vector<std::string> pool = _rivalNames != nullptr ? *_rivalNames : std::vector<std::string>{};
  std::vector<std::string> names;
  // Each name drawn leaves the copied pool, so none is drawn twice and the raid's own list is
  // untouched. Four attacks with three names list three attackers.
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const auto pick = static_cast<size_t>(RandUtils::Range(0, static_cast<int>(pool.size())));
    names.push_back(pool[pick]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Keeps the list from being empty, so the attackers' sentence has a subject; without a text
  // table the bare key stands in.
  if (names.empty()) names.push_back(_texts != nullptr ? _texts->Get(RIVALS_TEXT) : RIVALS_TEXT);
  return names;
}

std::vector<std::string> AttackNewsPopup::SmashedNames(const MapManager::AttackNews& news) const {
  const Map& map = _mapManager->GetCurrentMap(MapManager::PLAYER_ID);
  std::vector<std::string> names;
  for (const int slot : news.Hit) {
    // Slots outside the current map are skipped, as indexing with them would read past the
    // building list.
    if (slot < 0 || slot >= static_cast<int>(map.Buildings.size())) continue;
    const std::string& name = map.Buildings[static_cast<size_t>(slot)].Name;
    // A building hit twice is named once; order follows the first hit.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

void AttackNewsPopup::Show() {
  const auto& news = _mapManager->LastAttackNews();
  // The task runs later than Start's check, so the news is tested again before it is dereferenced.
  if (!news || popup == nullptr) return;
  if (titleLabel != nullptr) Scene::Kit::SetText(*titleLabel, Title(*news));
  // Both name lists must be filled before ShowText, which reads them from the members.
  _attackers = AttackerNames(news->Attacks);
  _smashed = SmashedNames(*news);
  ShowText();
  if (smashedArt != nullptr) smashedArt->SetActive(!news->Hit.empty());
  if (blockedArt != nullptr) blockedArt->SetActive(news->Hit.empty());
  // Decides both the button's caption and where its tap leads, so the two agree.
  _toVillage = !news->Hit.empty();
  if (actionLabel != nullptr) Scene::Kit::SetText(*actionLabel, Scene::Kit::Key(_toVillage ? REPAIR_TEXT : OK_TEXT));
  Scene::Kit::SetClickAction(actionBtn, [this] { Close(_toVillage); });
  Scene::Kit::SetClickAction(closeBtn, [this] { Close(false); });
  _lock.Take(*_lockManager, AttackNewsPopupKey());
  Scene::Kit::ShowPopup(*popup);
  PlaySound(*_eventManager, "OpenWindow");
}

void AttackNewsPopup::ShowText() {
  const auto& news = _mapManager->LastAttackNews();
  if (!news || textLabel == nullptr) return;
  static const Texts NO_TEXTS;  // without a table every text shows its key
  textLabel->SetText(Text(_texts != nullptr ? *_texts : NO_TEXTS, *news, _attackers, _smashed));
}

void AttackNewsPopup::Close(bool toVillage) {
  // Also guards the dereference below, since IsOpen is false for a null popup. A call after
  // closing neither releases the lock nor changes the screen again.
  if (!IsOpen()) return;
  _lock.Release();
  Scene::Kit::HidePopup(*popup);
  if (toVillage) _eventManager->Send(Events::ChangeScreenEvent{UI::ScrollAreaScreen::Game});
}

bool AttackNewsPopup::IsOpen() const { return popup != nullptr && Scene::Kit::IsPopupShown(*popup); }

nlohmann::ordered_json AttackNewsPopup::DumpState() const {
  nlohmann::ordered_json state;
  state["Open"] = IsOpen();
  state["Title"] = titleLabel != nullptr ? titleLabel->Text() : "";
  state["Text"] = textLabel != nullptr ? textLabel->Text() : "";
  return state;
}

TypeKey AttackNewsPopupKey() { return TypeKey::Of<AttackNewsPopup>(); }

}  // namespace Tavrix
