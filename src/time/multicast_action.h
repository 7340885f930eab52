#pragma once
// A callback without arguments that any number of listeners join. Invoke
// calls them in the order they were added, on a copy of the list, so a
// listener may add others while it runs (they hear the next Invoke).

#include <functional>
#include <utility>
#include <vector>

namespace Tavrix::TimeUtils {

class MulticastAction {
 public:
  void Add(std::function<void()> listener) {
    if (listener) _listeners.push_back(std::move(listener));
  }
  void Invoke() const {
    const auto listeners = _listeners;
    for (const auto& listener : listeners) listener();
  }
  size_t Count() const { return _listeners.size(); }

 private:
  std::vector<std::function<void()>> _listeners;
};

}  // namespace Tavrix::TimeUtils
