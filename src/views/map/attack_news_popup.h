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
  static constexpr const char* TITLE_SMASHED = "Rivals attacked!";
  static constexpr const char* TITLE_BLOCKED = "Shields held!";
  // {0}: the attackers' names joined ("Granny Thistle and Sir Wobbleton").
  static constexpr const char* ATTACKERS_TEXT = "{0} attacked your village.";
  static constexpr const char* BLOCKED_ALL_ONE_TEXT = "Your shield blocked the attack.";
  static constexpr const char* BLOCKED_ALL_MANY_TEXT = "Your shields blocked all {0} attacks.";
  static constexpr const char* BLOCKED_SOME_ONE_TEXT = "A shield blocked one attack.";
  static constexpr const char* BLOCKED_SOME_MANY_TEXT = "Shields blocked {0} attacks.";
  // {0}: the smashed buildings' names joined.
  static constexpr const char* SMASHED_TEXT = "They smashed your {0}.";
  static constexpr const char* AND_TEXT = " and ";
  static constexpr const char* REPAIR_TEXT = "REPAIR";
  static constexpr const char* OK_TEXT = "OK";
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
  // The news a report of the attack makes: title and text lines.
  static std::string Title(const MapManager::AttackNews& news);
  static std::string Text(const MapManager::AttackNews& news, const std::vector<std::string>& attackers,
                          const std::vector<std::string>& smashed);
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  void Close(bool toVillage);
  std::vector<std::string> AttackerNames(int count) const;
  std::vector<std::string> SmashedNames(const MapManager::AttackNews& news) const;

  MapManager* _mapManager = nullptr;
  EventManager* _eventManager = nullptr;
  LockManager* _lockManager = nullptr;
  QueueManager* _queueManager = nullptr;
  const std::vector<std::string>* _rivalNames = nullptr;
  engine::StateDump* _dump = nullptr;
  Scene::Kit::HeldLock _lock;
  bool _toVillage = false;
};

}  // namespace Tavrix
