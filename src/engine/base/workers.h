#pragma once
// Work off the calling thread, in the one place that knows whether threads
// exist: where they do not (a browser build without threads), everything
// here runs inline on the caller's thread, one job after another, so callers
// need no second path.
//
//   engine::ParallelFor(items.size(), 8, [&](size_t i) { Work(items[i]); });
//   engine::BackgroundQueue queue;  queue.Post([] { ... });  // in order, off the frame

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// True where jobs can run on other threads.
bool ThreadsAvailable();
// Threads worth using for CPU-bound work: the core count (1 without threads).
size_t HardwareThreads();

// Runs job(0) .. job(count - 1) on up to `workers` threads, the caller's
// among them, and returns when every job is done. Jobs are taken in index
// order; an exception escaping a job ends the process, as on any thread.
void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& job);

// Jobs run one at a time, in the order posted, on one background thread
// (inline in Post where there are no threads). Destruction waits for the
// job running and drops those not started.
class BackgroundQueue {
 public:
  BackgroundQueue() = default;
  ~BackgroundQueue();
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  void Post(std::function<void()> job);
  // Waits for the job running, drops the rest; later posts run inline.
  void Stop();
  // Waits until every job posted has run.
  void WaitIdle();
  // Jobs posted and not finished yet.
  size_t Pending() const;

 private:
  void Work();

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  size_t _running = 0;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace engine
