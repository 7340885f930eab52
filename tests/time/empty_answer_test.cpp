// A time service that answers with an empty body is logged, and the next
// source is asked.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "support/game_rig.h"
#include "support/http_wait.h"
#include "support/loopback_http_server.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace Tavrix::TimeUtils {
namespace {

using engine::log::Level;

// Starts the game root against a loopback service that answers 200 with no body. The service must
// be logged once by its address, and the clock must still become valid from an offline source.
TEST(TimeEmptyAnswer, IsLoggedNamingTheServiceAndTheChainGoesOn) {
  test_support::LoopbackHttpServer service;
  service.Server().Get("/empty", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("", "application/json");
  });
  service.Start();
  test_support::GameRig rig({.keepTimeServers = true});
  // This is the only service in the list, so the source asked after it is an offline one, and the
  // clock ends up valid but not online.
  Configs::UrlTimeServer = {service.Url("/empty")};
  auto& time = rig.StartRoot().GetContainer().Resolve<TimeManager>();
  ASSERT_TRUE(test_support::PollUntil(
      rig.http,
      [&] {
        rig.Frames(1);
        return time.IsTimeValidate();
      },
      20.0));
  EXPECT_FALSE(time.IsTimeOnline());
  EXPECT_EQ(rig.log.Count(Level::Error, "TimeOnline: Result is empty! Server: " + service.Url("/empty")), 1u);
}

}  // namespace
}  // namespace Tavrix::TimeUtils
