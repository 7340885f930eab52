/*
 * Takes the program from its arguments to an exit code: 0 after the help or version text, 2 for a
 * usage error, 1 when the assets or the configuration cannot be loaded, and otherwise the game's
 * own code. The random generator is seeded before the game object is built.
 */
#include "app/run.h"

#include <cstdio>

#include "app/app_config.h"
#include "app/browser_loop.h"
#include "app/asset_locator.h"
#include "app/game_app.h"
#include "app/options.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace app {

int Run(int argc, char** argv) {
  const ParseResult parsed = ParseCommandLine(argc, argv);
  if (std::holds_alternative<ShowHelp>(parsed)) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (std::holds_alternative<ShowVersion>(parsed)) {
    std::printf("%s\n", VersionText().c_str());
    return 0;
  }
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::fprintf(stderr, "reelhaven: %s\n\n%s", error->message.c_str(), UsageText().c_str());
    return 2;
  }
  // Refers into `parsed`, which therefore has to stay alive until the game has its options.
  const Options& options = std::get<Options>(parsed);

  const auto assets = FindAssetsDirectory(options.assets_dir);
  if (!assets) {
    if (options.assets_dir) {
      engine::log::Error("{} is not an assets directory (it has no config.json)", options.assets_dir->string());
    } else {
      engine::log::Error(
          "Cannot find the game's assets beside the program or in its source tree; "
          "pass --assets DIR");
    }
    return 1;
  }
  auto config = LoadAppConfig(*assets, options.config_override);
  if (!config) return 1;

  engine::Random::Seed(options.seed ? *options.seed : engine::Random::EntropySeed());

#if defined(__EMSCRIPTEN__)
  // The browser owns the frame loop, so the game is handed over on the heap instead of living in
  // this stack frame.
  return RunInBrowser(std::make_unique<GameApp>(options, *assets, std::move(*config)));
#else
  GameApp game(options, *assets, std::move(*config));
  return game.Run();
#endif
}

}  // namespace app
