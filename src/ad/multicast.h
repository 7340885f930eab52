#pragma once
// A notification slot that any number of listeners join: Add appends a
// listener, Invoke calls them in the order they were added, on a copy of the
// list, so a listener may add others while it runs (they hear the next
// Invoke). Main thread only.

#include <functional>
#include <utility>
#include <vector>

namespace Tavrix::Ad {

template <typename... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  void Add(Listener listener) {
    if (listener) _listeners.push_back(std::move(listener));
  }
  Multicast& operator+=(Listener listener) {
    Add(std::move(listener));
    return *this;
  }
  void Invoke(Args... args) const {
    const auto listeners = _listeners;
    for (const auto& listener : listeners) listener(args...);
  }
  size_t Count() const { return _listeners.size(); }
  void Clear() { _listeners.clear(); }

 private:
  std::vector<Listener> _listeners;
};

}  // namespace Tavrix::Ad
