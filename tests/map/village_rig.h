#pragma once
// The map rig's managers with a scene whose components they inject, driven
// frame by frame in virtual time as the game's frame loop does.

#include <functional>
#include <string>

#include "core/injectable.h"
#include "engine/anim/tween_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "map/map_rig.h"
#include "scene/view_list.h"

namespace map_test {

struct Village {
  World world;
  Game game{world};
  engine::Scene scene{game.time, game.scheduler};

  // `beforeMap` sets up the stored village before the managers start; the
  // rivals have just struck, so they leave it alone.
  explicit Village(const std::function<void(MapSaveData&)>& beforeMap = {}) {
    Tavrix::Scene::ListViewContent();  // the level templates
    scene.SetInjector(Tavrix::MakeInjector<engine::Component>(game.container));
    game.Start([&](MapSaveData& s) {
      s.DateTimeLastAttack = world.clock.UtcNow();
      if (beforeMap) beforeMap(s);
    });
  }
  ~Village() { engine::TweenRunner::Main().KillAll(); }

  void Frame(double dt = 1.0 / 60.0) {
    game.time.BeginFrame(dt);
    scene.Update();
    game.scheduler.Update();
    engine::TweenRunner::Main().Update(game.time.DeltaTime());
    scene.Layout();
    scene.EndFrame();
  }
  void Run(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }

  bool UpgradeLocked() const { return game.locks.IsLocked<Tavrix::Events::BuildingUpgrade>(); }
};

}  // namespace map_test
