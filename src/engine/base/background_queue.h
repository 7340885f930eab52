#pragma once
// Jobs run in order off the frame thread. Where the build has no threads
// (the browser) every job runs inline in Post, so callers need no second path.
//
//   engine::BackgroundQueue queue;  queue.Post([] { ... });

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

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
