#pragma once
// The header's coin counter: the balance on every screen, counting to each
// new balance in one second (SoftMoneyUpdateEvent). While the village is the
// current screen (or the column is on its way there) the counter fades out,
// since the village shows its own coin panel. Dump entry "HeaderCoins":
// {"Shown", "Coins"}.

#include <nlohmann/json.hpp>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/anim/sequence.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class StateDump;
}  // namespace engine

namespace Tavrix {
class EconomyManager;
}  // namespace Tavrix

namespace Tavrix::Scene::Kit {
class CountingLabel;
}  // namespace Tavrix::Scene::Kit

namespace Tavrix::UI {

class ScrollArea;

class HeaderCoins final : public engine::Component, public IInjectable {
 public:
  static constexpr double COUNT_SECONDS = 1.0;
  static constexpr double FADE_SECONDS = 0.25;
  ~HeaderCoins() override;

  // Set by the scene.
  engine::Node* Pill = nullptr;                // hidden on the village screen
  Scene::Kit::CountingLabel* Count = nullptr;  // the balance
  const ScrollArea* Area = nullptr;            // whose current screen decides

  void Inject(Container& container) override;
  bool IsShown() const { return _shown; }
  nlohmann::ordered_json DumpState() const;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Wanted() const;
  void OnSoftMoneyUpdate();

  Subscriptions _subs;
  EconomyManager* _economy = nullptr;
  engine::StateDump* _dump = nullptr;
  engine::SequencePtr _fade;
  bool _shown = true;
};

}  // namespace Tavrix::UI
