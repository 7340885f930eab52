#pragma once
// A list of listeners called in the order they were added. Add returns an id
// that Remove takes back; Invoke works on a snapshot, so a listener may add or
// remove listeners (itself included) while it runs: a listener removed during
// an Invoke is not called later in that Invoke, one added is called from the
// next Invoke on.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  // An empty function is ignored and gets id 0, which Remove never matches.
  ListenerId Add(Listener listener) {
    if (!listener) return 0;
    ListenerId id = ++_next_id;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    return id;
  }
  bool Remove(ListenerId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        _entries.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAll() {
    for (auto& e : _entries) e->alive = false;
    _entries.clear();
  }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  void Invoke(Args... args) const {
    auto snapshot = _entries;
    for (auto& e : snapshot) {
      if (e->alive) e->listener(args...);
    }
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  ListenerId _next_id = 0;
};

}  // namespace engine
