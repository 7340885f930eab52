#pragma once
// Work spread over threads where the build has them. The browser build has
// one thread (no cross-origin isolation), so there every call runs inline
// on the caller: code that uses threads on the desktop goes through here.

#include <cstddef>
#include <functional>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define REELHAVEN_SINGLE_THREADED 1
#endif

namespace engine {

#if defined(REELHAVEN_SINGLE_THREADED)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// How many workers are worth running for `tasks` pieces of work: the
// hardware's threads, at most `cap` and at most `tasks`, at least 1; always
// 1 without threads.
size_t WorkerCount(size_t tasks, size_t cap = 8);

// Runs `work` on `workers` threads at once, the caller being one of them,
// and returns when every run has returned. Without threads it runs once,
// inline. `work` takes its pieces from a shared counter until none are left,
// so one run alone does them all.
void RunOnWorkers(size_t workers, const std::function<void()>& work);

// Runs job(0) .. job(count - 1) on `workers` threads through RunOnWorkers,
// each index once, taken in index order; returns when all are done.
void ParallelFor(size_t count, size_t workers, const std::function<void(size_t)>& job);

}  // namespace engine
