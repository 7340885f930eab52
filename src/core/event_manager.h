#pragma once
// The game's publish/subscribe hub. Sending a record runs every handler
// subscribed for the record's type before Send returns, phase by phase (Pre,
// Normal, Post; subscription order within a phase). A predicate handler that
// returns false stops the later phases once its own phase has run.
//
// Send works on a snapshot of the handler list, so handlers may subscribe,
// unsubscribe and send while a send is running: such changes affect later
// sends only, with one exception: a handler unsubscribed during a send (by
// Unsubscribe, or by its owner's Subscriptions going away) is not called
// later in that send, so a send never reaches an object an earlier handler
// destroyed. An exception from a handler is logged with its stack and the
// remaining handlers still run.
//
//   _eventManager->Subscribe<Events::GetPrize>(this, &SlotView::OnPrize);
//   _eventManager->Send(Events::GetPrize{prize});
//   _eventManager->Unsubscribe<Events::GetPrize>(this, &SlotView::OnPrize);

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/any_record.h"
#include "core/argument_exception.h"
#include "core/event_alias.h"
#include "core/handler_id.h"
#include "core/subscribe_type_enum.h"
#include "core/type_key.h"

namespace Tavrix {

// Thrown by a handler asked to take a record of another type.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EventManager {
 public:
  // Base of the four handler kinds.
  class EventHandler {
   public:
    EventHandler(SubscribeTypeEnum subscribe_type, HandlerId handler)
        : _subscribe_type(subscribe_type), _handler(handler) {}
    virtual ~EventHandler() = default;
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;

    SubscribeTypeEnum SubscribeType() const { return _subscribe_type; }
    // The identity of the subscribed callable.
    const HandlerId& Handler() const { return _handler; }
    // Runs the callable with the record; false vetoes the later phases.
    virtual bool Invoke(const AnyRecord& arg) = 0;
    // Set by Unsubscribe: a running send skips the handler from then on.
    bool Removed() const { return _removed; }
    void MarkRemoved() { _removed = true; }

   protected:
    template <typename T>
    static const T& Convert(const AnyRecord& arg) {
      const T* record = arg.As<T>();
      if (record == nullptr) {
        throw InvalidCastException("Unable to cast record of type " + arg.Type().FullName() + " to type " +
                                   TypeKey::Of<T>().FullName());
      }
      return *record;
    }

   private:
    SubscribeTypeEnum _subscribe_type;
    HandlerId _handler;
    bool _removed = false;
  };

  // A callable taking the record (or, for T = void, nothing); never vetoes.
  template <typename T = void>
  class ActionHandler : public EventHandler {
   public:
    ActionHandler(SubscribeTypeEnum type, HandlerId id, std::function<void(const T&)> call)
        : EventHandler(type, id), _call(std::move(call)) {}
    bool Invoke(const AnyRecord& arg) override {
      _call(Convert<T>(arg));
      return true;
    }

   private:
    std::function<void(const T&)> _call;
  };

  // A predicate taking the record (or, for T = void, nothing).
  template <typename T = void>
  class FuncHandler : public EventHandler {
   public:
    FuncHandler(SubscribeTypeEnum type, HandlerId id, std::function<bool(const T&)> call)
        : EventHandler(type, id), _call(std::move(call)) {}
    bool Invoke(const AnyRecord& arg) override { return _call(Convert<T>(arg)); }

   private:
    std::function<bool(const T&)> _call;
  };

  EventManager() = default;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  // Start-up hook: logs "Event manager initialized".
  void Initialize();
  // Disposal hook: nothing to release.
  void Dispose() {}

  // --- Aliases ---------------------------------------------------------------

  // Adds alias -> type for each alias in order; an alias already present is
  // logged as an error and keeps its first mapping.
  void RegisterAlias(TypeKey type, const std::vector<std::string>& aliases);
  template <typename T>
  void RegisterAlias(const std::vector<std::string>& aliases) {
    RegisterAlias(TypeKey::Of<T>(), aliases);
  }
  // Removes each listed alias whatever type it maps to; returns how many went.
  int UnregisterAlias(TypeKey type, const std::vector<std::string>& aliases);
  size_t AliasCount() const { return _aliases.size(); }

  // --- Subscribing -------------------------------------------------------------
  // `method` is a member function of `object` taking nothing or `const T&`,
  // returning void (a plain handler) or bool (a predicate). The same object
  // and method subscribed twice for one type throws ArgumentException
  // "Already subscription ...", whatever the kind or phase.

  template <typename T, typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
  void Subscribe(Object* object, Method method, SubscribeTypeEnum subscribe_type = SubscribeTypeEnum::Normal) {
    const HandlerId id = HandlerId::Member(object, method);
    if constexpr (std::is_invocable_v<Method, Object*, const T&>) {
      using Result = std::invoke_result_t<Method, Object*, const T&>;
      Add(TypeKey::Of<T>(), MakeHandler<T, Result>(subscribe_type, id, [object, method](const T& record) -> Result {
            return std::invoke(method, object, record);
          }));
    } else {
      static_assert(std::is_invocable_v<Method, Object*>, "a handler takes nothing or the record");
      using Result = std::invoke_result_t<Method, Object*>;
      Add(TypeKey::Of<T>(), MakeHandler<void, Result>(subscribe_type, id, [object, method]() -> Result {
            return std::invoke(method, object);
          }));
    }
  }

  // Free-function forms (a lambda without captures converts with a unary +).
  template <typename T, typename Function>
  requires std::is_function_v<Function>
  void Subscribe(Function* function, SubscribeTypeEnum subscribe_type = SubscribeTypeEnum::Normal) {
    const HandlerId id = HandlerId::Free(function);
    if constexpr (std::is_invocable_v<Function*, const T&>) {
      using Result = std::invoke_result_t<Function*, const T&>;
      Add(TypeKey::Of<T>(), MakeHandler<T, Result>(subscribe_type, id,
                                                   [function](const T& record) -> Result { return function(record); }));
    } else {
      static_assert(std::is_invocable_v<Function*>, "a handler takes nothing or the record");
      using Result = std::invoke_result_t<Function*>;
      Add(TypeKey::Of<T>(),
          MakeHandler<void, Result>(subscribe_type, id, [function]() -> Result { return function(); }));
    }
  }

  // --- Unsubscribing -----------------------------------------------------------
  // Removes every handler of the type with that identity; false when none.
  // The type's entry goes with its last handler.

  bool Unsubscribe(TypeKey type, const HandlerId& handler);

  template <typename T, typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
  bool Unsubscribe(Object* object, Method method) {
    return Unsubscribe(TypeKey::Of<T>(), HandlerId::Member(object, method));
  }
  template <typename T, typename Function>
  requires std::is_function_v<Function>
  bool Unsubscribe(Function* function) { return Unsubscribe(TypeKey::Of<T>(), HandlerId::Free(function)); }

  // --- Sending -----------------------------------------------------------------

  // Delivers `record` to the handlers of T: the static type the sender gives.
  template <typename T>
  requires(!std::is_convertible_v<const T&, std::string_view> && !std::same_as<T, TypeKey> &&
           !std::same_as<T, AnyRecord>) void Send(const T& record) {
    Send(TypeKey::Of<T>(), AnyRecord(record));
  }
  // Delivers a fresh value-initialised T.
  template <typename T>
  void Send() {
    const T record{};
    Send(TypeKey::Of<T>(), AnyRecord(record));
  }
  // Delivers a fresh record of a type known at run time; ArgumentException
  // when the type has no parameterless constructor.
  void Send(TypeKey type);
  // Delivers `record` to the handlers of `type`. Every send ends here.
  void Send(TypeKey type, const AnyRecord& record);

  // By alias: false when the alias is unknown; otherwise a fresh record of
  // the alias's type is delivered.
  bool Send(std::string_view alias);
  // By alias with a record: false when the alias is unknown; ArgumentException
  // "Bad argument type" when T is not the alias's type.
  template <typename T>
  bool Send(std::string_view alias, const T& record) {
    const TypeKey* type = FindAlias(alias);
    if (type == nullptr) return false;
    if (!(*type == TypeKey::Of<T>())) throw ArgumentException("Bad argument type");
    Send(*type, AnyRecord(record));
    return true;
  }

  // --- Inspection --------------------------------------------------------------

  // Whether the type has an entry (at least one handler).
  bool HasEntry(TypeKey type) const { return _events.contains(type); }
  size_t HandlerCount(TypeKey type) const;

 private:
  using HandlerList = std::vector<std::shared_ptr<EventHandler>>;

  template <typename T, typename Result, typename Call>
  static std::shared_ptr<EventHandler> MakeHandler(SubscribeTypeEnum type, HandlerId id, Call call) {
    if constexpr (std::is_same_v<Result, bool>) {
      if constexpr (std::is_void_v<T>) {
        return std::make_shared<FuncHandler<void>>(type, id, std::move(call));
      } else {
        return std::make_shared<FuncHandler<T>>(type, id, std::move(call));
      }
    } else {
      static_assert(std::is_void_v<Result>, "a handler returns void or bool");
      if constexpr (std::is_void_v<T>) {
        return std::make_shared<ActionHandler<void>>(type, id, std::move(call));
      } else {
        return std::make_shared<ActionHandler<T>>(type, id, std::move(call));
      }
    }
  }

  void Add(TypeKey type, std::shared_ptr<EventHandler> handler);
  const TypeKey* FindAlias(std::string_view alias) const;

  std::unordered_map<std::string, TypeKey> _aliases;
  // Copy-on-write lists, kept sorted by phase (stable): a send holds the list
  // it started with while subscriptions swap in new ones.
  std::unordered_map<TypeKey, std::shared_ptr<const HandlerList>> _events;
};

template <>
class EventManager::ActionHandler<void> : public EventManager::EventHandler {
 public:
  ActionHandler(SubscribeTypeEnum type, HandlerId id, std::function<void()> call)
      : EventHandler(type, id), _call(std::move(call)) {}
  bool Invoke(const AnyRecord&) override {
    _call();
    return true;
  }

 private:
  std::function<void()> _call;
};

template <>
class EventManager::FuncHandler<void> : public EventManager::EventHandler {
 public:
  FuncHandler(SubscribeTypeEnum type, HandlerId id, std::function<bool()> call)
      : EventHandler(type, id), _call(std::move(call)) {}
  bool Invoke(const AnyRecord&) override { return _call(); }

 private:
  std::function<bool()> _call;
};

}  // namespace Tavrix
