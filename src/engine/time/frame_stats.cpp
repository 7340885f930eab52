/*
 * Collects frame durations into one histogram per phase and reports them as JSON. Add takes
 * seconds and files them in milliseconds; Take computes the figures and then resets everything, so
 * each report covers the frames since the previous one. Fixed-width bins keep memory constant
 * however many frames are added, at the price of approximate percentiles.
 */
#include "engine/time/frame_stats.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double BIN_MS = 0.05;
constexpr size_t BINS = 20000;  // to 1 s; longer frames go in the last bin

double Rounded(double ms) { return std::round(ms * 1000) / 1000; }

}  // namespace

void FrameStats::Histogram::Add(double seconds) {
  const double ms = std::max(0.0, seconds * 1000);
  // The bins are allocated on the first sample; Clear zeroes them but keeps the memory.
  if (_bins.empty()) _bins.assign(BINS, 0);
  // 16.72 ms falls in bin 334. The clamp to the last bin affects percentiles only, as _worst keeps
  // the exact duration.
  ++_bins[std::min(BINS - 1, static_cast<size_t>(ms / BIN_MS))];
  ++_count;
  _worst = std::max(_worst, ms);
}

double FrameStats::Histogram::Percentile(double p) const {
  // The bin holding the sample of that rank, at its middle (never past the
  // worst sample).
  const auto rank = static_cast<uint64_t>(std::ceil(p * static_cast<double>(_count)));
  uint64_t seen = 0;
  for (size_t i = 0; i < _bins.size(); ++i) {
    seen += _bins[i];
    // With five samples the median has rank 3, so the bin where the running count reaches 3 is
    // taken. The minimum of 1 stops a rank of 0 from matching an empty first bin.
    if (seen >= std::max<uint64_t>(rank, 1)) return std::min(_worst, (static_cast<double>(i) + 0.5) * BIN_MS);
  }
  return _worst;
}

nlohmann::ordered_json FrameStats::Histogram::Figures() const {
  nlohmann::ordered_json j;
  j["Median"] = _count ? Rounded(Percentile(0.5)) : 0.0;
  j["P99"] = _count ? Rounded(Percentile(0.99)) : 0.0;
  j["Worst"] = Rounded(_worst);
  return j;
}

void FrameStats::Histogram::Clear() {
  std::fill(_bins.begin(), _bins.end(), 0);
  _count = 0;
  _worst = 0;
}

// A frame that was not drawn adds no present sample, which would otherwise pull the present
// percentiles down, and its total leaves `present` out.
void FrameStats::Add(double update, double draw, double present, bool drawn) {
  _phases[UPDATE].Add(update);
  _phases[DRAW].Add(draw);
  if (drawn) _phases[PRESENT].Add(present);
  _phases[FRAME].Add(update + draw + (drawn ? present : 0));
  ++(drawn ? _drawn : _skipped);
}

nlohmann::ordered_json FrameStats::Take() {
  nlohmann::ordered_json j;
  j["Drawn"] = _drawn;
  j["Partial"] = _partial;
  j["Skipped"] = _skipped;
  j["UpdateMs"] = _phases[UPDATE].Figures();
  j["DrawMs"] = _phases[DRAW].Figures();
  j["PresentMs"] = _phases[PRESENT].Figures();
  j["FrameMs"] = _phases[FRAME].Figures();
  // Must come after the Figures calls above, which read the bins cleared here.
  for (Histogram& h : _phases) h.Clear();
  _drawn = _skipped = _partial = 0;
  return j;
}

}  // namespace engine
