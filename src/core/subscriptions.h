#pragma once
// Scoped event subscriptions: a member that records what its owner subscribed
// on the bus and unsubscribes all of it when the owner goes (or on Clear), so
// a view cannot leave a handler behind that points at a destroyed object.
//
//   class HeaderCoins : public engine::Component, public IInjectable {
//     Subscriptions _subs;
//     void Inject(Container& c) override { _subs.Bind(c.Resolve<EventManager>()); }
//     void OnEnable() override { _subs.Subscribe<Events::SoftMoneyUpdateEvent>(this, &HeaderCoins::OnCoins); }
//     void OnDisable() override { _subs.Clear(); }
//   };
//
// Subscribing the same handler again while it is recorded does nothing, so a
// view that subscribes in OnEnable never subscribes twice. The bus must
// outlive the member (views go before the managers).

#include <utility>
#include <vector>

#include "core/event_manager.h"

namespace Tavrix {

class Subscriptions {
 public:
  Subscriptions() = default;
  explicit Subscriptions(EventManager& bus) : _bus(&bus) {}
  ~Subscriptions() { Clear(); }
  Subscriptions(const Subscriptions&) = delete;
  Subscriptions& operator=(const Subscriptions&) = delete;

  // Sets the bus; what was subscribed on an earlier bus is unsubscribed first.
  void Bind(EventManager& bus) {
    if (_bus != &bus) Clear();
    _bus = &bus;
  }
  bool IsBound() const { return _bus != nullptr; }

  template <typename T, typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
  void Subscribe(Object* object, Method method, SubscribeTypeEnum subscribe_type = SubscribeTypeEnum::Normal) {
    const Entry entry{TypeKey::Of<T>(), HandlerId::Member(object, method)};
    if (Holds(entry)) return;
    Bus().template Subscribe<T>(object, method, subscribe_type);
    _entries.push_back(entry);
  }

  template <typename T, typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
  void Unsubscribe(Object* object, Method method) {
    const Entry entry{TypeKey::Of<T>(), HandlerId::Member(object, method)};
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if (it->type == entry.type && it->id == entry.id) {
        _entries.erase(it);
        Bus().Unsubscribe(entry.type, entry.id);
        return;
      }
    }
  }

  // Unsubscribes everything recorded, newest first.
  void Clear() {
    auto entries = std::exchange(_entries, {});
    if (_bus == nullptr) return;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) _bus->Unsubscribe(it->type, it->id);
  }

  size_t Count() const { return _entries.size(); }

 private:
  struct Entry {
    TypeKey type;
    HandlerId id;
  };

  bool Holds(const Entry& entry) const {
    for (const auto& e : _entries)
      if (e.type == entry.type && e.id == entry.id) return true;
    return false;
  }
  EventManager& Bus() const {
    if (_bus == nullptr) throw ArgumentException("Subscriptions: no event manager bound");
    return *_bus;
  }

  EventManager* _bus = nullptr;
  std::vector<Entry> _entries;
};

}  // namespace Tavrix
