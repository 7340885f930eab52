#pragma once
// A list of listeners called in the order they were added: the one listener
// type of the code base for callbacks with any number of listeners. Add
// returns an id that Remove takes back; Connect returns a Connection that
// removes its listener when it goes (the scoped form, for owners that may go
// before the signal). Invoke works on a snapshot, so a listener may add or
// remove listeners (itself included) while it runs: a listener removed during
// an Invoke is not called later in that Invoke, one added is called from the
// next Invoke on. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

// Removes one listener from its signal when destroyed (or on Disconnect);
// does nothing once the signal is gone.
class Connection {
 public:
  Connection() = default;
  ~Connection() { Disconnect(); }
  Connection(Connection&& other) noexcept : _remove(std::exchange(other._remove, {})) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      _remove = std::exchange(other._remove, {});
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Disconnect() {
    if (auto remove = std::exchange(_remove, {})) remove();
  }
  bool Connected() const { return static_cast<bool>(_remove); }

 private:
  template <typename... Args>
  friend class Signal;
  explicit Connection(std::function<void()> remove) : _remove(std::move(remove)) {}
  std::function<void()> _remove;
};

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(Signal&&) noexcept = default;
  Signal& operator=(Signal&&) noexcept = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() {
    if (_core) RemoveAll();
  }

  // An empty function is ignored and gets id 0, which Remove never matches.
  ListenerId Add(Listener listener) {
    if (!listener) return 0;
    Core& core = GetCore();
    ListenerId id = ++core.next_id;
    core.entries.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
    return id;
  }
  ListenerId operator+=(Listener listener) { return Add(std::move(listener)); }

  // Add, undone when the returned connection goes.
  [[nodiscard]] Connection Connect(Listener listener) {
    const ListenerId id = Add(std::move(listener));
    if (id == 0) return {};
    return Connection([core = std::weak_ptr<Core>(_core), id] {
      if (auto alive = core.lock()) Remove(*alive, id);
    });
  }

  bool Remove(ListenerId id) { return _core && Remove(*_core, id); }
  void RemoveAll() {
    if (!_core) return;
    for (auto& e : _core->entries) e->alive = false;
    _core->entries.clear();
  }
  size_t Count() const { return _core ? _core->entries.size() : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) const {
    if (!_core) return;
    auto snapshot = _core->entries;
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
  // Shared with the connections (weakly), so that a connection outliving
  // its signal does nothing.
  struct Core {
    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId next_id = 0;
  };

  Core& GetCore() {
    if (!_core) _core = std::make_shared<Core>();
    return *_core;
  }
  static bool Remove(Core& core, ListenerId id) {
    for (auto it = core.entries.begin(); it != core.entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->alive = false;
        core.entries.erase(it);
        return true;
      }
    }
    return false;
  }

  std::shared_ptr<Core> _core;
};

}  // namespace engine
