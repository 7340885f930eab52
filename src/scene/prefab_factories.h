/*
 * Forwards template creation by name to a prefab registry, so callers work with the two interfaces
 * and not with the registry itself. The level factory also passes the player id along and leaves
 * arming a rival's level to ArmRivalLevel.
 */
#pragma once
// The two template factories the views resolve from the container, both
// over the prefab registry.

#include "map/map_level_helper_factory.h"
#include "views/map/map_level_helper.h"
#include "kit/prefab_registry.h"
#include "slot/slot_machine_visual_factory_interface.h"

namespace Tavrix::Scene {

class MapLevelHelperFactory final : public IMapLevelHelperFactory {
 public:
  explicit MapLevelHelperFactory(const PrefabRegistry& registry = PrefabRegistry::Global()) : _registry(registry) {}
  engine::Node* Create(std::string_view templateName, int playerId, engine::Node& parent) override {
    // PlayerId is the one argument named here; the other PrefabArgs fields keep their defaults.
    return _registry.Create(templateName, parent, PrefabArgs{.PlayerId = playerId});
  }
  bool Arm(engine::Node& level, TypePrize kind) override { return ArmRivalLevel(level, kind); }

 private:
  // Held by reference and not owned: a registry passed in must outlive the factory.
  const PrefabRegistry& _registry;
};

class SlotMachineVisualFactory final : public Slot::ISlotMachineVisualFactory {
 public:
  explicit SlotMachineVisualFactory(const PrefabRegistry& registry = PrefabRegistry::Global()) : _registry(registry) {}
  engine::Node* Create(std::string_view templateName, engine::Node& parent) override {
    return _registry.Create(templateName, parent);
  }

 private:
  const PrefabRegistry& _registry;
};

}  // namespace Tavrix::Scene
