/*
 * Assembles a village level as a node tree from one layout: background, then dig spots, then
 * building slots, each later group drawn over the earlier ones. BuildMapLevel adds the
 * MapLevelHelper first, and the small builders return the components that go into its slot and dig
 * lists. Targets and dig spots are built complete but switched off. BuildUpgradeEffect is handed
 * to the helper as the prefab it spawns on a purchase.
 */
#include "views/map/map_level_template.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "views/map/building_helper.h"
#include "views/map/map_level_helper.h"
#include "views/map/attack_reward_point.h"
#include "views/map/raid_reward_point.h"
#include "views/map/map_level_layouts.h"

namespace Tavrix::Scene {
namespace {

engine::Image& Picture(engine::Node& node, const char* picture, bool raycast = false) {
  auto& image = node.AddComponent<engine::Image>(picture);
  image.SetRaycastTarget(raycast);
  return image;
}

// Coins thrown up by a tap on a target or a dig spot.
engine::ParticleEmitter& CoinBurst(engine::Node& parent) {
  engine::Node& node = parent.AddChild("coins");
  node.SetFixed({0.5f, 0.5f}, {10, 10});
  engine::ParticleSettings coins;
  coins.picture = "coin";
  // A zero rate keeps the emitter from streaming coins by itself; it is handed to a reward point
  // as moneyParticle.
  coins.emission_rate = 0;
  coins.lifetime = 1.1f;
  coins.speed = 900;
  coins.speed_variation = 300;
  coins.direction = 90;
  coins.spread = 80;
  // Thrown straight up at 900, a coin climbs about 900 * 900 / (2 * 1900) = 213 units and is back
  // at its start after 0.95 s, within its 1.1 s life.
  coins.gravity = 1900;
  coins.start_size = 70;
  coins.end_size = 50;
  return node.AddComponent<engine::ParticleEmitter>(coins);
}

engine::ParticleEmitter& BrokenSmoke(engine::Node& parent) {
  engine::Node& node = parent.AddChild("broken_fx");
  node.SetFixed({0.5f, 0.5f}, {10, 10}, {0, -40});
  engine::ParticleSettings smoke;
  smoke.picture = "fx_smoke";
  smoke.color = {255, 255, 255, 220};
  // About 150 units high: over the broken building, not across the one
  // above it.
  smoke.emission_rate = 6;
  smoke.lifetime = 1.8f;
  smoke.speed = 80;
  smoke.speed_variation = 25;
  smoke.direction = 90;
  smoke.spread = 50;
  smoke.start_size = 60;
  smoke.end_size = 140;
  return node.AddComponent<engine::ParticleEmitter>(smoke);
}

Raid::AttackRewardPoint& AttackTarget(engine::Node& slot) {
  engine::Node& node = slot.AddChild("attack_target");
  node.SetFixed({0.5f, 0.5f}, {230, 230}, {0, 10});
  // The picture takes raycasts so that taps reach the button on the same node.
  Picture(node, "attack_target", true);
  node.AddComponent<engine::Button>();
  auto& point = node.AddComponent<Raid::AttackRewardPoint>();
  engine::Node& shield = node.AddChild("shield");
  shield.SetFixed({0.5f, 0.5f}, {520, 520}, {0, 20});
  Picture(shield, "attack_shield_bubble");
  // Hidden on its own, so switching the target on does not bring up the shield.
  shield.SetActive(false);
  point.shieldObj = &shield;
  point.moneyParticle = &CoinBurst(node);
  node.SetActive(false);
  return point;
}

BuildingHelper& BuildingSlot(engine::Node& parent, int number, engine::PointF plot) {
  engine::Node& slot = parent.AddChild("building_" + std::to_string(number));
  slot.SetAnchors({0, 0}, {0, 0});
  slot.SetSizeDelta({BUILDING_SIZE, BUILDING_SIZE});
  // The same plot plus SLOT_RISE that PublishBuildingPositions gives out; change both together or
  // the published positions drift from the slots drawn.
  slot.SetAnchoredPosition({plot.x, plot.y + SLOT_RISE});
  auto& helper = slot.AddComponent<BuildingHelper>();

  // BUILDING_BASE is 480 * 44 / 512 = 41.25, so the offset is 240 - 41.25 - 195 = 3.75; the
  // picture's bottom lies 236.25 below the slot's centre and its base 195 below, right on the
  // plot.
  engine::Node& picture = slot.AddChild("picture");
  // The picture's base line lands on the plot.
  picture.SetFixed({0.5f, 0.5f}, {BUILDING_SIZE, BUILDING_SIZE}, {0, BUILDING_SIZE / 2 - BUILDING_BASE - SLOT_RISE});
  helper.image = &Picture(picture, "");
  engine::Node& spawn = slot.AddChild("spawn_point");
  spawn.SetFixed({0.5f, 0.5f}, {10, 10}, {0, -SLOT_RISE});
  helper.spawnObjectPoint = &spawn;
  helper.particleSystem = &BrokenSmoke(slot);
  // Added last so the target is drawn over the picture and the smoke.
  helper.AttackPoint = &AttackTarget(slot);
  return helper;
}

Raid::RaidRewardPoint& DigSpot(engine::Node& parent, int number, engine::PointF at) {
  engine::Node& node = parent.AddChild("dig_spot_" + std::to_string(number));
  node.SetAnchors({0, 0}, {0, 0});
  node.SetSizeDelta({200, 200});
  node.SetAnchoredPosition(at);
  Picture(node, "raid_dig_spot", true);
  node.AddComponent<engine::Button>();
  auto& point = node.AddComponent<Raid::RaidRewardPoint>();
  engine::Node& empty = node.AddChild("no_coin");
  empty.SetStretch();
  Picture(empty, "raid_empty");
  empty.SetActive(false);
  point.noCoinObj = &empty;
  point.moneyParticle = &CoinBurst(node);
  node.SetActive(false);
  return point;
}

}  // namespace

void BuildMapLevel(engine::Node& root, const MapLevelLayout& layout) {
  root.SetStretch();
  root.SetPivot({0, 0});
  auto& level = root.AddComponent<MapLevelHelper>();
  level.upgradedAnim = BuildUpgradeEffect;

  engine::Node& ground = root.AddChild("ground");
  ground.SetStretch();
  Picture(ground, ("map_bg_" + layout.theme).c_str());

  engine::Node& digs = root.AddChild("dig_spots");
  digs.SetStretch();
  digs.SetPivot({0, 0});
  for (size_t k = 0; k < layout.digs.size(); ++k) {
    level.raidRewardPoints.push_back(&DigSpot(digs, static_cast<int>(k), layout.digs[k]));
  }

  engine::Node& slots = root.AddChild("buildings");
  slots.SetStretch();
  slots.SetPivot({0, 0});
  // Back to front: the slot highest on the screen is drawn first.
  std::array<int, 5> order{};
  std::iota(order.begin(), order.end(), 0);
  // Plots at y 300, 700 and 500 give the order 1, 2, 0, so a lower building covers the one behind
  // it.
  std::sort(order.begin(), order.end(), [&](int a, int b) { return layout.plots[a].y > layout.plots[b].y; });
  // Sized up front because slots are created in drawing order but stored by building number, which
  // the upgrade and attack events use.
  level.buildings.assign(layout.plots.size(), nullptr);
  for (const int n : order) level.buildings[static_cast<size_t>(n)] = &BuildingSlot(slots, n, layout.plots[n]);
}

void BuildUpgradeEffect(engine::Node& root) {
  root.SetFixed({0.5f, 0.5f}, {520, 520});
  root.AddComponent<engine::Image>("fx_upgrade").SetRaycastTarget(false);
  engine::Node& sparks = root.AddChild("sparkles");
  sparks.SetFixed({0.5f, 0.5f}, {10, 10});
  engine::ParticleSettings stars;
  stars.picture = "icon_star";
  stars.emission_rate = 14;
  stars.lifetime = 0.9f;
  stars.speed = 420;
  stars.speed_variation = 160;
  stars.spread = 360;
  stars.start_size = 56;
  stars.end_size = 12;
  // SpawnUpgradeEffect only animates the root node and never starts the particles, so they must
  // start by themselves.
  stars.play_on_awake = true;
  sparks.AddComponent<engine::ParticleEmitter>(stars);
}

}  // namespace Tavrix::Scene
