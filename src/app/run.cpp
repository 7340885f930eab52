#include "app/run.h"

#include "engine/log.h"

namespace app {
int Run(int, char**) {
  engine::log::Info("Reelhaven starting");
  return 0;
}
}  // namespace app
