#pragma once
// A timeline of tweens, intervals and callbacks, played by a `TweenRunner`
// on scaled frame time. Views hold one sequence per animation and replace it
// before starting a new one (see Tavrix::TweenHelper).
//
// Building: `Append` places a step at the current end of the timeline, `Join`
// at the start of the previously added step (they run together), `Insert` at
// a given time. Steps that start at the same time run in the order they were
// added. A property tween reads its start value when the timeline first
// reaches it.
//
// Playing: a new sequence plays from the next `TweenRunner::Update`. When it
// reaches its end it loops (restarting from the beginning, its tweens back at
// their start values) or completes: the completion callback runs and, with
// auto-kill on (the default), the sequence is killed. A killed sequence does
// nothing any more. With auto-kill off a completed sequence stays and can be
// rewound or restarted.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/tween.h"

namespace engine {

class TweenRunner;
class SequenceBusyScope;
namespace detail {
struct RunnerState;
}

class Sequence : public std::enable_shared_from_this<Sequence> {
 public:
  enum class State { Playing, Paused, Completed, Killed };

  // A new, empty sequence, playing on `runner` (the main runner by default).
  static std::shared_ptr<Sequence> Create();
  static std::shared_ptr<Sequence> Create(TweenRunner& runner);

  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Building. Each returns the sequence for chaining. A sequence cannot be
  // changed from inside its own callbacks or once killed (logged, ignored).
  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(double at, Tween tween);
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& JoinCallback(std::function<void()> callback);
  Sequence& InsertCallback(double at, std::function<void()> callback);

  // Number of passes: 1 by default, -1 (any negative) for ever; 0 counts as 1.
  Sequence& SetLoops(int count);
  Sequence& SetAutoKill(bool auto_kill);
  // Multiplies the frame time given to this sequence (1 by default).
  Sequence& SetTimeScale(double scale);
  // Runs once the sequence has completed (on the last pass).
  Sequence& OnComplete(std::function<void()> callback);
  // Runs after every step that moved the sequence.
  Sequence& OnUpdate(std::function<void()> callback);

  // Control.
  void Play();
  void Pause();
  // Jump to the end state now: every tween at its end value (values read when
  // they had not started yet), the loops used up. With `with_callbacks` the
  // pending step callbacks and the completion callback run; without, none
  // does. Auto-kill applies afterwards. No effect once completed or killed.
  void Complete(bool with_callbacks = true);
  // Stop for good; with `complete`, first `Complete(true)`.
  void Kill(bool complete = false);
  // Back to the beginning, tweens at their start values, paused; callbacks
  // and loops will run again.
  void Rewind();
  // Rewind and play.
  void Restart();

  // Queries.
  State GetState() const { return _state; }
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsComplete() const { return _state == State::Completed; }
  bool IsKilled() const { return _state == State::Killed; }
  bool AutoKill() const { return _auto_kill; }
  int Loops() const { return _loops; }
  int CompletedLoops() const { return _completed_loops; }
  // Length of one pass, and the position within the current pass.
  double Duration() const { return _duration; }
  double Elapsed() const { return _elapsed; }

 private:
  friend class TweenRunner;
  friend class SequenceBusyScope;
  struct Item {
    double start = 0;
    double duration = 0;
    Ease ease = kDefaultEase;
    std::unique_ptr<TweenTrack> track;  // a property step, or
    std::function<void()> callback;     // a callback step, or neither (interval)
    bool begun = false;                 // the track read its start value
    bool done = false;                  // finished in the current pass
  };

  explicit Sequence(std::weak_ptr<detail::RunnerState> runner);

  bool CanBuild(const char* what) const;
  void Add(Item item);
  // Called by the runner once per frame while playing.
  void Advance(double dt);
  // Moves the current pass to time `t`; false when a callback changed the
  // sequence's course (killed, completed, rewound, paused).
  bool Render(double t, uint32_t epoch);
  void RewindItems();
  void Finish(bool with_callbacks);
  bool Invoke(const std::function<void()>& callback);
  void Register();
  void ReleaseSteps();

  std::weak_ptr<detail::RunnerState> _runner;
  bool _in_runner = false;
  std::vector<Item> _items;  // ordered by start time, then by insertion
  double _duration = 0;
  double _last_start = 0;
  double _elapsed = 0;
  double _time_scale = 1;
  int _loops = 1;
  int _completed_loops = 0;
  bool _auto_kill = true;
  State _state = State::Playing;
  uint32_t _epoch = 0;  // bumped by every control operation
  int _busy = 0;        // depth of user callbacks running
  bool _release_pending = false;
  std::function<void()> _on_complete;
  std::function<void()> _on_update;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
