#pragma once
// The news of the rivals' attack at start-up: when MapManager's simulated
// attack came (LastAttackNews), the popup tells the returning player who
// attacked, what the shields blocked and which buildings were smashed,
// before play goes on. It opens through the village's queue (after the
// tutorial's window lock, a moment after start-up), holds its own lock
// (AttackNewsPopupKey) while open, and shows once per start. Its button goes
// to the village to repair when something was smashed; the X (and so
// Escape) only closes.
// Dump entry "AttackNews": {"Open", "Title", "Text"}.
//
// The host node keeps the component (so it starts while the popup is
// hidden); the popup node under it is shown and hidden with its motion.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "core/injectable.h"
#include "core/texts.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"
#include "kit/held_lock.h"
#include "map/map_manager.h"

namespace engine {
class Button;
class StateDump;
class TextLabel;
}  // namespace engine

namespace Tavrix {

class EventManager;
class LockManager;
class QueueManager;

class AttackNewsPopup : public engine::Component, public IInjectable {
 public:
  // Text keys (assets/texts). The text's lines: who attacked ({0}: the
  // attackers' names, "A, B and C"), what the shields blocked (one text for
  // a single blocked attack, a plural one for more) and what was smashed
  // ({0}: the buildings' names).
  static constexpr const char* TITLE_SMASHED = "attack_news.title.smashed";
  static constexpr const char* TITLE_BLOCKED = "attack_news.title.blocked";
  static constexpr const char* ATTACKERS_TEXT = "attack_news.attackers";
  static constexpr const char* BLOCKED_ALL_ONE_TEXT = "attack_news.blocked_all_one";
  static constexpr const char* BLOCKED_ALL_MANY_TEXT = "attack_news.blocked_all";
  static constexpr const char* BLOCKED_SOME_ONE_TEXT = "attack_news.blocked_some_one";
  static constexpr const char* BLOCKED_SOME_MANY_TEXT = "attack_news.blocked_some";
  static constexpr const char* SMASHED_TEXT = "attack_news.smashed";
  // "{0} and {1}": the last two names of a list.
  static constexpr const char* AND_TEXT = "attack_news.and";
  // The attackers when no rival names are set.
  static constexpr const char* RIVALS_TEXT = "attack_news.rivals";
  static constexpr const char* REPAIR_TEXT = "attack_news.repair";
  static constexpr const char* OK_TEXT = "attack_news.ok";
  // Seconds from start-up (or the tutorial's window) to the news.
  static constexpr float SHOW_DELAY = 0.6f;

  ~AttackNewsPopup() override;
  void Inject(Container& container) override;

  // Set by the scene.
  engine::Node* popup = nullptr;
  engine::TextLabel* titleLabel = nullptr;
  engine::TextLabel* textLabel = nullptr;
  engine::Node* smashedArt = nullptr;
  engine::Node* blockedArt = nullptr;
  engine::Button* actionBtn = nullptr;
  engine::TextLabel* actionLabel = nullptr;
  engine::Button* closeBtn = nullptr;

  bool IsOpen() const;
  // The news a report of the attack makes: its title, and its text lines in
  // the current language of `texts` (`smashed` holds the buildings' names
  // as the settings give them, in English).
  static TextRef Title(const MapManager::AttackNews& news);
  static std::string Text(const Texts& texts, const MapManager::AttackNews& news,
                          const std::vector<std::string>& attackers, const std::vector<std::string>& smashed);
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  void ShowText();
  void Close(bool toVillage);
  std::vector<std::string> AttackerNames(int count) const;
  std::vector<std::string> SmashedNames(const MapManager::AttackNews& news) const;

  MapManager* _mapManager = nullptr;
  EventManager* _eventManager = nullptr;
  LockManager* _lockManager = nullptr;
  QueueManager* _queueManager = nullptr;
  const std::vector<std::string>* _rivalNames = nullptr;
  const Texts* _texts = nullptr;
  engine::Connection _language;
  // The names in the news shown, kept so a language change rewrites it.
  std::vector<std::string> _attackers, _smashed;
  engine::StateDump* _dump = nullptr;
  Scene::Kit::HeldLock _lock;
  bool _toVillage = false;
};

}  // namespace Tavrix
