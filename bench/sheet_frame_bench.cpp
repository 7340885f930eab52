// A 4 MiB slot sheet arriving while the game runs: the worst frame while it
// is fetched, read and applied, through the composition root against a
// loopback spreadsheet service, sent as it is and gzipped. The sheet is read
// off the frame thread, so it should add under 16 ms to any frame
// ("added_ms": the worst frame while it loads less the worst frame of as
// many frames without it; the frame thread reading it took 461 ms). A
// gzipped answer is inflated off the frame thread too (it took 17 ms inside
// libcurl's Poll); the frame thread keeps only the transfer of its bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/time/fixed_step_driver.h"
#include "support/compressed.h"
#include "support/game_rig.h"
#include "support/loopback_http_server.h"

namespace {

// Slot records of one symbol each with a designer's note the game does not
// read, as many as fit in `bytes` (4 MiB is the largest answer the game's
// HTTP client takes). The notes keep the values read under the reader's
// bound of 65,536, so the sheet is read, checked and applied whole.
std::string SlotSheet(size_t bytes) {
  std::string text = "id,Type_slot,Count_slots,Type_Prize,Reward,Note\n";
  const std::string note(800, 'n');
  for (int id = 1;; ++id) {
    const std::string record = std::to_string(id) + ",BigCoin,3,Coin," + std::to_string(100 + id % 50) + "," + note + "\n";
    if (text.size() + record.size() > bytes) return text;
    text += record;
  }
}

// Frames paced as the program paces them, 60 a second: only the frame's own
// work (network, routines, manager ticks) is timed, and the rest of the
// frame's 16.7 ms passes idle, as it does waiting for vsync. Runs until
// `done` holds or `frames` frames have passed; the worst frame in
// milliseconds.
template <typename Done>
double WorstFrame(test_support::GameRig& rig, int frames, Done done) {
  using Clock = std::chrono::steady_clock;
  double worst = 0;
  engine::FixedStepDriver driver(rig.time, 1.0 / 60.0, [&] {
    const auto start = Clock::now();
    rig.http.Poll();
    rig.scheduler.Update();
    rig.root->Tick();
    const auto end = Clock::now();
    worst = std::max(worst, std::chrono::duration<double, std::milli>(end - start).count());
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  });
  for (int frame = 0; frame < frames && !done(); ++frame) driver.RunFrames(1);
  return worst;
}

void BM_WorstFrameWhileA4MiBSheetLoads(benchmark::State& state) {
  const std::string sheet = SlotSheet(size_t{4} << 20);
  // Compressed ahead, as a spreadsheet service sends a sheet (the loopback
  // server would otherwise compress it itself, taking seconds at its setting).
  const std::string sheetGzip = test_support::Compressed(sheet);
  const bool gzip = state.range(0) != 0;
  double worst = 0;
  double baseline = 0;
  for (auto _ : state) {
    test_support::LoopbackHttpServer service;
    service.Server().Get(R"(/spreadsheets/d/([^/]+)/gviz/tq)", [&](const httplib::Request& request,
                                                                    httplib::Response& response) {
      if (request.get_param_value("sheet") == "Slots") {
        if (gzip) {
          response.set_header("Content-Encoding", "gzip");
          response.set_content(sheetGzip, "text/csv");
        } else {
          // A type the loopback server does not compress.
          response.set_content(sheet, "application/octet-stream");
        }
      } else {
        response.status = 404;
      }
    });
    service.Start();
    int frames = 0;
    {
      engine::log::Capture quiet;
      test_support::GameRig rig;
      rig.sheets.ServiceBase = service.Url("");
      rig.sheets.DocumentId = "local";
      rig.StartRoot();
      const auto slotsLoaded = [&] {
        for (const auto& entry : quiet.Entries()) {
          if (entry.text.starts_with("Online config loaded") && entry.text.ends_with("sheet=Slots")) return true;
        }
        return false;
      };
      worst = std::max(worst, WorstFrame(rig, 60 * 60, [&] {
        ++frames;
        return slotsLoaded();
      }));
      if (!slotsLoaded()) {
        std::string why = "the sheet never loaded after " + std::to_string(frames) + " frames; " +
                          rig.dump.Snapshot()["ConfigLoader"]["Slots"].dump();
        for (const auto& entry : quiet.Entries()) {
          if (entry.level == engine::log::Level::Error) why += "; " + entry.text;
        }
        state.SkipWithError(why.c_str());
      }
    }
    // The same frames of a game that fetches no sheet.
    {
      engine::log::Capture quiet;
      test_support::GameRig rig;
      rig.StartRoot();
      baseline = std::max(baseline, WorstFrame(rig, frames, [] { return false; }));
    }
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["worst_frame_without_sheet_ms"] = baseline;
  state.counters["added_ms"] = worst - baseline;
  state.counters["sheet_MiB"] = static_cast<double>(sheet.size()) / (1 << 20);
}
// Arg 0: sent as it is; 1: sent gzipped, as a spreadsheet service sends it.
BENCHMARK(BM_WorstFrameWhileA4MiBSheetLoads)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
