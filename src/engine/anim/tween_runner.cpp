/*
 * Steps playing sequences once per frame and lets go of those that stopped. An update walks the
 * active list without changing it: sequences that pause, end or fail are only skipped, and new
 * ones wait in the pending list. Compaction then settles the lists, and it must not run while an
 * update is still walking them.
 */
#include "engine/anim/tween_runner.h"

#include <cmath>
#include <exception>

#include "engine/base/log.h"

namespace engine {

TweenRunner::TweenRunner() : _state(std::make_shared<detail::RunnerState>()) {}

TweenRunner::~TweenRunner() = default;

TweenRunner& TweenRunner::Main() {
  thread_local TweenRunner runner;
  return runner;
}

void TweenRunner::Update(double scaled_dt) {
  detail::RunnerState& state = *_state;
  if (state.updating) {
    log::Error("TweenRunner: Update called from inside a tween step, ignored");
    return;
  }
  if (!std::isfinite(scaled_dt) || scaled_dt < 0) scaled_dt = 0;
  // Keep the state alive even if a step destroys the runner's owner.
  const auto keep = _state;
  state.updating = true;
  // Sequences started meanwhile go to `pending`, so `active` does not move.
  for (size_t i = 0; i < state.active.size(); ++i) {
    Sequence& sequence = *state.active[i];
    if (!sequence.IsPlaying()) continue;
    try {
      sequence.Advance(scaled_dt);
    } catch (const std::exception& e) {
      log::ErrorWithStack("TweenRunner: a tween failed and its sequence was killed: {0}", e.what());
      // Killing it ends only this sequence: the loop goes on with the rest, and Compact drops it.
      sequence.Kill();
    } catch (...) {
      log::ErrorWithStack("TweenRunner: a tween failed and its sequence was killed");
      sequence.Kill();
    }
  }
  state.updating = false;
  Compact();
}

void TweenRunner::Compact() {
  detail::RunnerState& state = *_state;
  size_t kept = 0;
  for (size_t i = 0; i < state.active.size(); ++i) {
    SequencePtr& sequence = state.active[i];
    if (sequence->IsPlaying()) {
      // Keeps the playing order: with playing, paused, playing, the third entry moves to slot 1
      // and kept ends at 2.
      if (kept != i) state.active[kept] = std::move(sequence);
      ++kept;
    } else {
      sequence->_in_runner = false;
      state.finished.push_back(std::move(sequence));
    }
  }
  state.active.resize(kept);
  for (SequencePtr& sequence : state.pending) {
    if (sequence->IsPlaying()) {
      state.active.push_back(std::move(sequence));
    } else {
      sequence->_in_runner = false;
      state.finished.push_back(std::move(sequence));
    }
  }
  state.pending.clear();
  // Last: dropping a sequence may destroy user state, which may start tweens.
  std::vector<SequencePtr> finished;
  // Destructors run on a local list, so tweens they start or stop cannot alter the vector being
  // cleared.
  finished.swap(state.finished);
  finished.clear();
  if (state.finished.empty()) state.finished.swap(finished);  // keeps the capacity
}

void TweenRunner::KillAll(bool complete) {
  const auto keep = _state;
  // Index loop: completion callbacks may start new sequences.
  for (size_t i = 0; i < _state->active.size(); ++i) {
    // The copy holds the sequence while its callbacks run, even if the list reallocates.
    const SequencePtr sequence = _state->active[i];
    sequence->Kill(complete);
  }
  for (size_t i = 0; i < _state->pending.size(); ++i) {
    const SequencePtr sequence = _state->pending[i];
    sequence->Kill(complete);
  }
  // During an update the entries stay in place, and Update compacts them when its loop ends.
  if (!_state->updating) Compact();
}

size_t TweenRunner::PlayingCount() const {
  size_t count = 0;
  // Stopped sequences can remain listed until the next Compact, so list sizes would count too
  // many.
  for (const SequencePtr& sequence : _state->active) count += sequence->IsPlaying() ? 1 : 0;
  for (const SequencePtr& sequence : _state->pending) count += sequence->IsPlaying() ? 1 : 0;
  return count;
}

}  // namespace engine
