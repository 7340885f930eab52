/*
 * Spreads indexed jobs over short-lived threads and the caller, all drawing from one atomic
 * counter, so a slow job holds up its own thread while the others go on.
 */
#include "engine/base/parallel.h"

#include <algorithm>
#include <atomic>
#include <vector>

#if !defined(REELHAVEN_SINGLE_THREADED)
#include <thread>
#endif

namespace engine {

size_t WorkerCount(size_t tasks, size_t cap) {
#if defined(REELHAVEN_SINGLE_THREADED)
  (void)tasks;
  (void)cap;
  return 1;
#else
  const size_t hardware = std::max<size_t>(1, std::thread::hardware_concurrency());
  return std::max<size_t>(1, std::min({hardware, cap, tasks}));
#endif
}

void RunOnWorkers(size_t workers, const std::function<void()>& work) {
#if defined(REELHAVEN_SINGLE_THREADED)
  (void)workers;
  work();
#else
  // A jthread joins when destroyed, so leaving this scope is what waits for the other runs.
  std::vector<std::jthread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
#endif
}

void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& job) {
  std::atomic<size_t> next{0};
  RunOnWorkers(std::clamp<size_t>(workers, 1, std::max<size_t>(count, 1)), [&] {
    for (size_t i = next++; i < count; i = next++) job(i);
  });
}

}  // namespace engine
