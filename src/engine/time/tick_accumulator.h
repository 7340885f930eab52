#pragma once
// Turns a run of durations in seconds into whole 100 ns ticks (DateTime
// ticks) without losing the parts below a tick. Each Add gives the duration
// plus what earlier calls left over, rounded to the nearest tick, and keeps
// the new remainder (at most half a tick) for the next call. A clock that
// adds every frame's ticks therefore stays within a tick of the frames' true
// total at any frame rate, where rounding each frame on its own would drift
// by the same error every frame.

#include <cstdint>

namespace engine {

class TickAccumulator {
 public:
  // The ticks to add for a duration of `seconds`. A non-finite duration adds
  // nothing and keeps the remainder; one beyond DateTime's whole range is
  // clamped to it.
  int64_t Add(double seconds);
  // What is carried to the next Add, in ticks, within -0.5 .. 0.5.
  double Remainder() const { return _remainder; }
  void Reset() { _remainder = 0; }

 private:
  double _remainder = 0;
};

}  // namespace engine
