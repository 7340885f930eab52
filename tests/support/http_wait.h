#pragma once
// Drives an HttpClient outside a frame loop: polls it, waiting on its
// sockets between polls, until a condition holds or a wall-clock limit runs
// out. This waits on network I/O; it never sleeps to let time pass.

#include "engine/net/http_client.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace test_support {

// True when `done` held before `max_seconds` had passed.
bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done, double max_seconds);

// True when every request was done before `max_seconds` had passed.
bool WaitForAll(engine::HttpClient& client, std::initializer_list<std::shared_ptr<const engine::HttpRequest>> requests,
                double max_seconds);

}  // namespace test_support
