#include "root/game_root.h"

#include "core/event_manager.h"
#include "root/game_events_installer.h"
#include "root/project_installer.h"

namespace Tavrix {

// Members are destroyed in reverse order, so the container goes before the settings records bound
// into it; keep _settings declared first.
GameRoot::GameRoot(engine::FrameTime& time, engine::Scheduler& scheduler, GameSettingsInstaller settings)
    : _settings(std::move(settings)), _container(time, scheduler), _managers(_container) {}

void GameRoot::Install(const GameServices& services) {
  if (_installed) return;
  _installed = true;
  // The services first, so that every manager's Inject sees all of them.
  services.Bind(_container);
  ProjectInstaller::Install(_managers, _container);
  _settings.Install(_container);
  GameEventsInstaller::Install(_container.Resolve<EventManager>());
  // Injection comes last because a manager may resolve another manager or a settings record, and
  // the steps above have bound them by now.
  _managers.InjectAll();
}

void GameRoot::Initialize() {
  if (!_installed) throw ContainerException("GameRoot initialized before it was installed");
  _managers.InitializeAll();
}

void GameRoot::Tick() { _managers.TickAll(); }

}  // namespace Tavrix
