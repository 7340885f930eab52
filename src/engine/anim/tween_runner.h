#pragma once
// Plays tween sequences on scaled frame time. The frame loop calls `Update`
// once per frame (after routines, before layout) with the frame's scaled
// duration. The runner keeps a sequence alive while it plays; a paused or
// completed sequence lives only as long as its holder keeps it.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/anim/sequence.h"

namespace engine {

namespace detail {
struct RunnerState {
  std::vector<SequencePtr> active;
  std::vector<SequencePtr> pending;   // started during an update
  std::vector<SequencePtr> finished;  // dropped at the end of an update
  bool updating = false;
};
}  // namespace detail

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The runner the game's sequences play on by default: one per thread, so
  // games run side by side on threads (the simulator's players) keep their
  // tweens apart.
  static TweenRunner& Main();

  // Advances every playing sequence by `scaled_dt` seconds (negative or
  // non-finite values count as 0). Sequences started during the update begin
  // with the next one.
  void Update(double scaled_dt);

  // Kills every sequence playing here (optionally completing them first).
  void KillAll(bool complete = false);

  // Sequences currently playing.
  size_t PlayingCount() const;

 private:
  friend class Sequence;
  void Compact();

  std::shared_ptr<detail::RunnerState> _state;
};

}  // namespace engine
