/*
 * Runs a timeline held as a list of steps sorted by start time. Tweens and callbacks are placed
 * through Add; each frame the runner calls Advance, which has Render begin and apply the due
 * steps, loops as needed and ends in Finish. Since callbacks and property setters may pause,
 * rewind or kill the sequence midway, control operations bump _epoch, and running loops stop when
 * it no longer matches the value they noted. _busy counts the operations in progress, which blocks
 * building and postpones the release of steps until the outermost one returns.
 */
#include "engine/anim/sequence.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"

namespace engine {
namespace {

// NaN must not reach Add: it compares false with everything and would break the sorted order that
// Render relies on.
double SanitizeTime(double t, const char* what) {
  if (std::isfinite(t) && t >= 0) return t;
  log::Warning("Tween sequence: bad {0} {1}, using 0", what, t);
  return 0;
}

}  // namespace

// Marks user code running on a sequence: steps are released only once the
// outermost operation returns, and the sequence stays alive meanwhile even if
// a callback drops the last handle.
class SequenceBusyScope {
 public:
  explicit SequenceBusyScope(Sequence& sequence) : _sequence(sequence), _keep(sequence.weak_from_this().lock()) {
    ++_sequence._busy;
  }
  // _keep is released only after this body, so ReleaseSteps still has a live sequence even if the
  // last outside handle is gone.
  ~SequenceBusyScope() {
    if (--_sequence._busy == 0 && _sequence._release_pending) _sequence.ReleaseSteps();
  }
  SequenceBusyScope(const SequenceBusyScope&) = delete;
  SequenceBusyScope& operator=(const SequenceBusyScope&) = delete;

 private:
  Sequence& _sequence;
  std::shared_ptr<Sequence> _keep;
};

Sequence::Sequence(std::weak_ptr<detail::RunnerState> runner) : _runner(std::move(runner)) {}

Sequence::~Sequence() = default;

std::shared_ptr<Sequence> Sequence::Create() { return Create(TweenRunner::Main()); }

std::shared_ptr<Sequence> Sequence::Create(TweenRunner& runner) {
  std::shared_ptr<Sequence> sequence(new Sequence(runner._state));
  sequence->Register();
  return sequence;
}

void Sequence::Register() {
  // A sequence listed twice would advance twice per frame. Once the runner's state is gone,
  // nothing is listed and Play only changes the state.
  if (_in_runner) return;
  auto state = _runner.lock();
  if (!state) return;
  _in_runner = true;
  (state->updating ? state->pending : state->active).push_back(shared_from_this());
}

bool Sequence::CanBuild(const char* what) const {
  if (_state == State::Killed) {
    log::Warning("Tween sequence: {0} on a killed sequence ignored", what);
    return false;
  }
  // Render and Complete hold references into _items while user code runs; an insertion then could
  // reallocate the vector under them.
  if (_busy > 0) {
    log::Error("Tween sequence: {0} from inside its own step ignored", what);
    return false;
  }
  return true;
}

void Sequence::Add(Item item) {
  _duration = std::max(_duration, item.start + item.duration);
  _last_start = item.start;
  // upper_bound lands after the steps with an equal start: with starts 0, 2, 2, 5, a new 2 goes to
  // index 3.
  auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                             [](double start, const Item& other) { return start < other.start; });
  _items.insert(at, std::move(item));
}

Sequence& Sequence::Append(Tween tween) {
  // Tweens of 2 s and 3 s appended to an empty sequence start at 0 and 2; joining one of 4 s
  // starts it at 2 as well and stretches the duration to 6.
  if (CanBuild("Append")) Insert(_duration, std::move(tween));
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (CanBuild("Join")) Insert(_last_start, std::move(tween));
  return *this;
}

Sequence& Sequence::Insert(double at, Tween tween) {
  if (!CanBuild("Insert")) return *this;
  Item item;
  item.start = SanitizeTime(at, "insert time");
  item.duration = tween._duration;
  item.ease = tween._ease;
  item.track = std::move(tween._track);
  Add(std::move(item));
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  if (!CanBuild("AppendInterval")) return *this;
  // The interval counts as the last step although no item is stored: a Join after it starts where
  // the interval starts, not where it ends.
  _last_start = _duration;
  _duration += SanitizeTime(seconds, "interval");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (CanBuild("AppendCallback")) InsertCallback(_duration, std::move(callback));
  return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> callback) {
  if (CanBuild("JoinCallback")) InsertCallback(_last_start, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
  if (!CanBuild("InsertCallback")) return *this;
  Item item;
  item.start = SanitizeTime(at, "insert time");
  item.callback = std::move(callback);
  Add(std::move(item));
  return *this;
}

Sequence& Sequence::SetLoops(int count) {
  _loops = count < 0 ? -1 : std::max(count, 1);
  return *this;
}

Sequence& Sequence::SetAutoKill(bool auto_kill) {
  _auto_kill = auto_kill;
  return *this;
}

Sequence& Sequence::SetTimeScale(double scale) {
  if (std::isfinite(scale) && scale >= 0) {
    _time_scale = scale;
  } else {
    log::Warning("Tween sequence: bad time scale {0} ignored", scale);
  }
  return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
  if (CanBuild("OnComplete")) _on_complete = std::move(callback);
  return *this;
}

Sequence& Sequence::OnUpdate(std::function<void()> callback) {
  if (CanBuild("OnUpdate")) _on_update = std::move(callback);
  return *this;
}

void Sequence::Play() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  // The bump matters even when a callback pauses and resumes at once: the state is Playing again,
  // yet the interrupted step must stop.
  ++_epoch;
  Register();
}

void Sequence::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  ++_epoch;
}

void Sequence::Complete(bool with_callbacks) {
  if (_state == State::Killed || _state == State::Completed) return;
  SequenceBusyScope busy(*this);
  const uint32_t epoch = ++_epoch;
  for (Item& item : _items) {
    if (item.done) continue;
    item.done = true;
    if (item.track) {
      // A track not reached yet has no start value, so it must read one before it is asked for its
      // end value.
      if (!item.begun) {
        item.begun = true;
        item.track->Begin();
      }
      item.track->Apply(1, true);
    } else if (item.callback && with_callbacks) {
      Invoke(item.callback);
    }
    if (_epoch != epoch) return;  // a step took over (killed, rewound, ...)
  }
  Finish(with_callbacks);
}

// The pass at its end and no loop left: completed, then auto-killed.
void Sequence::Finish(bool with_callbacks) {
  _elapsed = _duration;
  _completed_loops = _loops > 0 ? _loops : _completed_loops + 1;
  _state = State::Completed;
  const uint32_t epoch = ++_epoch;
  if (with_callbacks && _on_complete) {
    Invoke(_on_complete);
    if (_epoch != epoch) return;  // restarted or killed by the callback
  }
  if (_auto_kill) Kill();
}

void Sequence::Kill(bool complete) {
  if (_state == State::Killed) return;
  SequenceBusyScope busy(*this);
  if (complete) {
    Complete(true);
    if (_state == State::Killed) return;
  }
  _state = State::Killed;
  ++_epoch;
  _release_pending = true;  // done by the scope, once no step of ours runs
}

void Sequence::Rewind() {
  if (_state == State::Killed) return;
  SequenceBusyScope busy(*this);
  ++_epoch;
  RewindItems();
  _elapsed = 0;
  _completed_loops = 0;
  _state = State::Paused;
}

void Sequence::Restart() {
  if (_state == State::Killed) return;
  Rewind();
  Play();
}

void Sequence::RewindItems() {
  // Latest first, so a property animated twice ends at its earliest start.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    // begun stays set, so the next pass reuses the start value from the first one instead of
    // reading it again.
    if (it->track && it->begun) it->track->Rewind();
    it->done = false;
  }
}

void Sequence::Advance(double dt) {
  if (_state != State::Playing) return;
  SequenceBusyScope busy(*this);
  const uint32_t epoch = _epoch;
  double remaining = dt * _time_scale;
  for (;;) {
    // With a 2 s pass, 1.5 elapsed and 1 remaining, the target is 2.5: the pass renders at 2 and
    // the left-over 0.5 goes into the next loop, so looping loses no time.
    const double target = _elapsed + remaining;
    const bool pass_end = target >= _duration;
    const double t = pass_end ? _duration : target;
    remaining = pass_end ? target - _duration : 0;
    if (!Render(t, epoch)) return;
    _elapsed = t;
    if (_on_update) {
      Invoke(_on_update);
      if (_epoch != epoch) return;
    }
    if (!pass_end) return;
    ++_completed_loops;
    if (_loops >= 0 && _completed_loops >= _loops) break;
    RewindItems();
    _elapsed = 0;
    // An empty sequence makes one pass per frame, not an endless spin.
    if (_duration <= 0) return;
  }
  Finish(true);
}

bool Sequence::Render(double t, uint32_t epoch) {
  for (Item& item : _items) {
    if (item.done) continue;
    if (item.start > t) break;
    if (item.track) {
      if (!item.begun) {
        item.begun = true;
        item.track->Begin();
      }
      // A step that starts at 1 and lasts 2 is at 0.5 when t is 2. Zero duration counts as
      // finished at once, which avoids dividing by zero.
      const double local = item.duration > 0 ? (t - item.start) / item.duration : 1;
      const bool at_end = local >= 1;
      // Set before Apply, whose setter may rewind the sequence and clear the flag; setting it
      // afterwards would undo that.
      item.done = at_end;
      item.track->Apply(Evaluate(item.ease, static_cast<float>(local)), at_end);
    } else {
      item.done = true;
      if (item.callback) Invoke(item.callback);
    }
    if (_epoch != epoch) return false;
  }
  return true;
}

// A throwing callback is logged and the timeline goes on. Exceptions from tracks are not caught
// here; during an update they reach the runner, which kills the sequence.
bool Sequence::Invoke(const std::function<void()>& callback) {
  try {
    callback();
    return true;
  } catch (const std::exception& e) {
    log::ErrorWithStack("Tween callback failed: {0}", e.what());
  } catch (...) {
    log::ErrorWithStack("Tween callback failed with an unknown error");
  }
  return false;
}

void Sequence::ReleaseSteps() {
  _release_pending = false;
  // Moved out first: destroying captured state may run user code.
  auto items = std::move(_items);
  auto on_complete = std::move(_on_complete);
  auto on_update = std::move(_on_update);
  _items.clear();
  _on_complete = nullptr;
  _on_update = nullptr;
}

}  // namespace engine
