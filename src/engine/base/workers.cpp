/*
 * Runs jobs on other threads, either as an indexed loop that joins before returning or through a
 * lasting queue. The queue's state is guarded by _mutex: Post adds a job and starts the thread
 * when there is none, and Work takes jobs from the front. Stop sets a flag that ends Work and
 * turns later posts into inline calls.
 */
#include "engine/base/workers.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {

bool ThreadsAvailable() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return false;
#else
  return true;
#endif
}

size_t HardwareThreads() {
  if (!ThreadsAvailable()) return 1;
  return std::max(1u, std::thread::hardware_concurrency());
}

void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& job) {
  workers = ThreadsAvailable() ? std::clamp<size_t>(workers, 1, std::max<size_t>(count, 1)) : 1;
  std::atomic<size_t> next{0};
  const auto take = [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  };
  std::vector<std::thread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(take);
  take();
  for (std::thread& t : threads) t.join();
}

BackgroundQueue::~BackgroundQueue() { Stop(); }

void BackgroundQueue::Stop() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _jobs.clear();
  }
  _wake.notify_all();
  _idle.notify_all();
  // Joined after the lock is released, because Work must take _mutex again to see _stopping and
  // return.
  if (_thread.joinable()) _thread.join();
}

void BackgroundQueue::Post(std::function<void()> job) {
  std::unique_lock lock(_mutex);
  if (!ThreadsAvailable() || _stopping) {
    // Unlocked first, so that the job may itself call Post.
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
    // Raised under the same lock as the pop, so WaitIdle cannot find the queue empty and nothing
    // running while this job is still to run.
    ++_running;
    lock.unlock();
    job();
    lock.lock();
    --_running;
    if (_jobs.empty() && _running == 0) _idle.notify_all();
  }
}

}  // namespace engine
