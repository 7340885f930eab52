#pragma once
// The composition root of the game: runs the installers (managers, factories,
// settings, aliases), wires the managers once all exist, lets the app inject
// the scene's components, starts the managers in binding order and ticks
// them every frame.
//
//   GameRoot root(time, scheduler, GameSettingsInstaller::LoadFile(path));
//   root.Install(services);   // every platform service, the scene included
//   scene.SetInjector(MakeInjector<engine::Component>(root.GetContainer()));
//   ... load the scene ...
//   root.Initialize();
//   every frame: root.Tick();

#include "core/container.h"
#include "root/game_services.h"
#include "root/game_settings_installer.h"
#include "core/manager_bindings.h"

namespace engine {
class FrameTime;
class Scheduler;
}  // namespace engine

namespace Tavrix {

class GameRoot {
 public:
  GameRoot(engine::FrameTime& time, engine::Scheduler& scheduler, GameSettingsInstaller settings);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  // Binds the services, runs the installers and wires the managers; once.
  // A missing service or collaborator throws ContainerException.
  void Install(const GameServices& services);
  // Start-up hooks in binding order; once, after Install.
  void Initialize();
  // Per-frame hooks of the managers, in binding order.
  void Tick();

  Container& GetContainer() { return _container; }
  ManagerBindings& Managers() { return _managers; }

 private:
  GameSettingsInstaller _settings;
  Container _container;
  ManagerBindings _managers;
  bool _installed = false;
};

}  // namespace Tavrix
