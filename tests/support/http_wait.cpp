/*
 * Polls a client in a loop against a steady-clock deadline. Waiting for a set of requests is that
 * same loop, with a condition that checks each one.
 */
#include "support/http_wait.h"

#include <chrono>
#include <vector>

namespace test_support {

bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done, double max_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(max_seconds);
  while (true) {
    client.Poll();
    // The condition is tested before the deadline, so even a limit of 0 gets one poll and one
    // check.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    client.WaitForActivity(std::chrono::milliseconds(20));
  }
}

bool WaitForAll(engine::HttpClient& client, std::initializer_list<std::shared_ptr<const engine::HttpRequest>> requests,
                double max_seconds) {
  const std::vector<std::shared_ptr<const engine::HttpRequest>> all(requests);
  return PollUntil(
      client,
      [&] {
        for (const auto& request : all) {
          if (!request->IsDone()) return false;
        }
        return true;
      },
      max_seconds);
}

}  // namespace test_support
