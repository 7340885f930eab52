#pragma once
// Work that may take long (reading a large download) runs off the frame
// thread where the platform has threads, and at once, inline, where it has
// none (the browser build without threads). The frame thread polls Ready()
// and then Take()s the result; the lines the work logged are written by
// Take(), on the frame thread, in the order they were logged.
//
//   auto task = std::make_shared<engine::BackgroundTask<Sheet>>([text] { return Read(text); });
//   co_await engine::Wait::Until([task] { return task->Ready(); });
//   Apply(task->Take());

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/parallel.h"

namespace engine {

namespace detail {

// The tasks still running, for WaitForBackgroundWork.
struct BackgroundWork {
  std::mutex mutex;
  std::condition_variable done;
  int running = 0;
};

inline BackgroundWork& Running() {
  static BackgroundWork work;
  return work;
}

}  // namespace detail

// Waits until no BackgroundTask is running, at most `max`: for frame loops
// (tests, benchmarks) that must not spin through their frames while work is
// off the frame thread. Returns at once when none runs.
inline void WaitForBackgroundWork(std::chrono::milliseconds max) {
  detail::BackgroundWork& work = detail::Running();
  std::unique_lock lock(work.mutex);
  work.done.wait_for(lock, max, [&] { return work.running == 0; });
}

template <typename T>
class BackgroundTask {
 public:
  explicit BackgroundTask(std::function<T()> work) {
    if constexpr (kThreadsAvailable) {
      {
        std::lock_guard lock(detail::Running().mutex);
        ++detail::Running().running;
      }
      _thread = std::thread([this, work = std::move(work)] {
        try {
          _done = Run(work);
        } catch (...) {
          _error = std::current_exception();
        }
        _ready.store(true, std::memory_order_release);
        // Counted as running until the result is in place: a frame loop whose
        // WaitForBackgroundWork returned finds every task Ready.
        detail::BackgroundWork& running = detail::Running();
        {
          std::lock_guard lock(running.mutex);
          --running.running;
        }
        running.done.notify_all();
      });
    } else {
      _done = Run(work);
      _ready.store(true, std::memory_order_relaxed);
    }
  }
  // Waits for the work when it is still running (a quitting game).
  ~BackgroundTask() {
    if (_thread.joinable()) _thread.join();
  }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  bool Ready() const { return _ready.load(std::memory_order_acquire); }

  // The result, once Ready(); writes the work's log lines first. An
  // exception that ended the work is thrown here. Call once.
  T Take() {
    if (_thread.joinable()) _thread.join();
    if (_error) std::rethrow_exception(std::exchange(_error, {}));
    log::Replay(std::move(_done->second));
    return std::move(_done->first);
  }

 private:
  using Outcome = std::pair<T, std::vector<log::Entry>>;

  static Outcome Run(const std::function<T()>& work) {
    log::Deferred deferred;
    T value = work();
    return Outcome{std::move(value), deferred.Take()};
  }

  // Written by the worker before _ready is set, read only after.
  std::optional<Outcome> _done;
  std::exception_ptr _error;
  std::atomic<bool> _ready{false};
  std::thread _thread;  // last: it starts once the members above exist
};

}  // namespace engine
