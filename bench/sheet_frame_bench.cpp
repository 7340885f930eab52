// A 4 MiB slot sheet arriving while the game runs: the worst frame while it
// is fetched, read and applied, through the composition root against a
// loopback spreadsheet service. The sheet is read off the frame thread, so
// no frame should take more than 16 ms ("worst_frame_ms"; it took 461 ms
// when the frame thread read it).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/base/log.h"
#include "support/game_rig.h"
#include "support/loopback_http_server.h"

namespace {

// Slot records of one symbol each, the rewards of five maps on continuation
// lines, up to `bytes`.
std::string SlotSheet(size_t bytes) {
  std::string text = "id,Type_slot,Count_slots,Type_Prize,Reward\n";
  for (int id = 1; text.size() < bytes; ++id) {
    text += std::to_string(id) + ",BigCoin,3,Coin,100\n,,,,200\n,,,,300\n,,,,400\n,,,,500\n";
  }
  return text;
}

void BM_WorstFrameWhileA4MiBSheetLoads(benchmark::State& state) {
  const std::string sheet = SlotSheet(size_t{4} << 20);
  double worst = 0;
  for (auto _ : state) {
    test_support::LoopbackHttpServer service;
    service.Server().Get(R"(/spreadsheets/d/([^/]+)/gviz/tq)", [&](const httplib::Request& request,
                                                                    httplib::Response& response) {
      if (request.get_param_value("sheet") == "Slots") {
        response.set_content(sheet, "text/csv");
      } else {
        response.status = 404;
      }
    });
    service.Start();
    engine::log::Capture quiet;
    test_support::GameRig rig;
    rig.sheets.ServiceBase = service.Url("");
    rig.sheets.DocumentId = "local";
    rig.StartRoot();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    worst = 0;
    while (!quiet.Contains(engine::log::Level::Info, "Online config loaded") &&
           std::chrono::steady_clock::now() < deadline) {
      const auto start = std::chrono::steady_clock::now();
      rig.Frames(1);
      worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (!quiet.Contains(engine::log::Level::Info, "Online config loaded")) state.SkipWithError("the sheet never loaded");
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["sheet_MiB"] = static_cast<double>(sheet.size()) / (1 << 20);
}
BENCHMARK(BM_WorstFrameWhileA4MiBSheetLoads)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
