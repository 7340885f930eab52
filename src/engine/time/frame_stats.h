#pragma once
// Frame statistics for the state dump: how many frames were drawn and how
// many skipped (nothing visible changed), and the median, 99th percentile
// and worst times of each phase (update, draw, present, and the whole
// frame) since the last dump. Times are kept in a histogram of 0.05 ms
// steps (exact worst), so a long run costs no memory.
//
// Dump entry "Frames": {"Drawn", "Partial" (of the drawn, those that
// redrew only what changed), "Skipped", "UpdateMs", "DrawMs",
// "PresentMs", "FrameMs"}, each time {"Median", "P99", "Worst"}; present
// counts the drawn frames only.

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class FrameStats {
 public:
  // One frame's phases, in seconds; `drawn` false for a frame whose
  // drawing was skipped (its present is not counted).
  void Add(double update, double draw, double present, bool drawn);
  // Of the drawn frames, one that redrew only the part that changed.
  void CountPartial(bool partial) { _partial += partial ? 1 : 0; }
  // The figures since the last Take, and a fresh start.
  nlohmann::ordered_json Take();

  uint64_t Drawn() const { return _drawn; }
  uint64_t Skipped() const { return _skipped; }

 private:
  class Histogram {
   public:
    void Add(double seconds);
    nlohmann::ordered_json Figures() const;
    void Clear();

   private:
    double Percentile(double p) const;
    std::vector<uint32_t> _bins;
    uint64_t _count = 0;
    double _worst = 0;
  };
  enum Phase { UPDATE, DRAW, PRESENT, FRAME, PHASES };
  std::array<Histogram, PHASES> _phases;
  uint64_t _drawn = 0, _skipped = 0, _partial = 0;
};

}  // namespace engine
