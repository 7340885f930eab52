/*
 * Forwards enable and destroy requests to the scene, which runs the hooks, and creates the
 * component's routine owner on first use.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const { return _node->GetScene(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before the component is attached only the flag is stored, as there is no scene to notify.
  if (_node) GetScene().Sync(*this);
}

void Component::Destroy() {
  if (_node) GetScene().RequestDestroy(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_routines) _routines = std::make_unique<RoutineOwner>(GetScene().GetScheduler());
  return _routines->Start(std::move(routine));
}

void Component::StopAllRoutines() {
  if (_routines) _routines->StopAll();
}

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The demangler allocates its result with malloc, hence the free after copying; on failure the
  // mangled name is returned.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

}  // namespace engine
