/*
 * A single worker thread, started by the first queued Post, takes jobs from the front of a deque
 * and runs each with the mutex released; that mutex guards the deque, the running count and the
 * stop flag.
 */
#include "engine/base/background_queue.h"

#include "engine/base/parallel.h"

namespace engine {

BackgroundQueue::~BackgroundQueue() { Stop(); }

void BackgroundQueue::Stop() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _jobs.clear();
  }
  _wake.notify_all();
  _idle.notify_all();
  if (_thread.joinable()) _thread.join();
}

void BackgroundQueue::Post(std::function<void()> job) {
  std::unique_lock lock(_mutex);
  if (!kThreadsAvailable || _stopping) {
    // Unlocked first so that an inline job can itself call Post or Pending without deadlocking on
    // the mutex.
    lock.unlock();
    job();
    return;
  }
  _jobs.push_back(std::move(job));
  if (!_thread.joinable()) _thread = std::thread([this] { Work(); });
  lock.unlock();
  _wake.notify_one();
}

void BackgroundQueue::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return (_jobs.empty() && _running == 0) || !_thread.joinable(); });
}

size_t BackgroundQueue::Pending() const {
  std::lock_guard lock(_mutex);
  return _jobs.size() + _running;
}

void BackgroundQueue::Work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
    if (_stopping) return;
    std::function<void()> job = std::move(_jobs.front());
    _jobs.pop_front();
    // Counted before unlocking, so Pending and WaitIdle still see a job that has left the deque.
    ++_running;
    lock.unlock();
    job();
    lock.lock();
    --_running;
    if (_jobs.empty() && _running == 0) _idle.notify_all();
  }
}

}  // namespace engine
