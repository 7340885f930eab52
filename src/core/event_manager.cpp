/*
 * Keeps the alias table and the handler lists per record type, and runs the handlers of a sent
 * record. Every form of Send ends in the one taking a type and a record, which walks a single list
 * phase by phase. Add and Unsubscribe build a new list and swap it in instead of editing the
 * current one, so a send in progress keeps iterating over an unchanged list. The removed flag sits
 * on the shared handler itself, which is how an unsubscription still reaches that send.
 */
#include "core/event_manager.h"

#include <algorithm>
#include <exception>

#include "engine/base/log.h"

namespace Tavrix {

void EventManager::Initialize() { engine::log::Info("Event manager initialized"); }

void EventManager::RegisterAlias(TypeKey type, const std::vector<std::string>& aliases) {
  for (const std::string& alias : aliases) {
    if (_aliases.contains(alias)) {
      engine::log::Error("Already alias '" + alias + "' registered");
      continue;
    }
    _aliases.emplace(alias, type);
  }
}

int EventManager::UnregisterAlias(TypeKey, const std::vector<std::string>& aliases) {
  int removed = 0;
  for (const std::string& alias : aliases) removed += static_cast<int>(_aliases.erase(alias));
  return removed;
}

// The pointer refers into the alias table and is valid until that alias is unregistered; null
// means unknown.
const TypeKey* EventManager::FindAlias(std::string_view alias) const {
  const auto found = _aliases.find(std::string(alias));
  return found == _aliases.end() ? nullptr : &found->second;
}

void EventManager::Add(TypeKey type, std::shared_ptr<EventHandler> handler) {
  auto& slot = _events[type];
  const HandlerList empty;
  const HandlerList& current = slot ? *slot : empty;
  for (const auto& existing : current) {
    // Identity alone decides, so the same callable is refused even in another phase.
    if (existing->Handler() == handler->Handler()) {
      if (!slot) _events.erase(type);
      throw ArgumentException("Already subscription " + handler->Handler().ToString());
    }
  }
  auto updated = std::make_shared<HandlerList>();
  updated->reserve(current.size() + 1);
  *updated = current;
  // Keep the list grouped by phase; a new handler goes after every handler of
  // its own phase, so subscription order holds within a phase.
  const auto phase = static_cast<int>(handler->SubscribeType());
  // upper_bound finds the first handler of a later phase: with Pre, Normal, Normal, Post in the
  // list, a new Normal goes in at index 3, just before Post.
  const auto at = std::upper_bound(updated->begin(), updated->end(), phase,
                                   [](int p, const auto& h) { return p < static_cast<int>(h->SubscribeType()); });
  updated->insert(at, std::move(handler));
  slot = std::move(updated);
}

bool EventManager::Unsubscribe(TypeKey type, const HandlerId& handler) {
  const auto found = _events.find(type);
  if (found == _events.end()) return false;
  const HandlerList& current = *found->second;
  auto updated = std::make_shared<HandlerList>();
  updated->reserve(current.size());
  for (const auto& existing : current) {
    if (existing->Handler() == handler) {
      // Older snapshots share this handler object, so the flag makes them skip it although it
      // stays in their lists.
      existing->MarkRemoved();
    } else {
      updated->push_back(existing);
    }
  }
  // Equal sizes mean nothing matched, so the copy is dropped and the current list stays. The
  // comparison has to come before the swap below, which may free `current`.
  if (updated->size() == current.size()) return false;
  if (updated->empty()) {
    // An entry never stays with an empty list, which HasEntry relies on.
    _events.erase(found);
  } else {
    found->second = std::move(updated);
  }
  return true;
}

size_t EventManager::HandlerCount(TypeKey type) const {
  const auto found = _events.find(type);
  return found == _events.end() ? 0 : found->second->size();
}

void EventManager::Send(TypeKey type) {
  // AnyRecord holds just a pointer, so this local keeps the record alive until the last handler
  // has returned.
  const std::shared_ptr<void> record = type.MakeDefault();
  if (!record) throw ArgumentException("Type " + type.FullName() + " has no parameterless constructor");
  Send(type, AnyRecord::FromRaw(type, record.get()));
}

bool EventManager::Send(std::string_view alias) {
  const TypeKey* type = FindAlias(alias);
  if (type == nullptr) return false;
  // The type is passed by value, so a handler may unregister the alias during the send.
  Send(*type);
  return true;
}

void EventManager::Send(TypeKey type, const AnyRecord& record) {
  const auto found = _events.find(type);
  if (found == _events.end()) return;
  // The snapshot: later changes to the subscriptions swap in a new list.
  const std::shared_ptr<const HandlerList> snapshot = found->second;
  const HandlerList& handlers = *snapshot;
  size_t i = 0;
  // Each pass of the outer loop handles one phase; `i` carries on across passes, which works
  // because the list is sorted by phase.
  while (i < handlers.size()) {
    const SubscribeTypeEnum phase = handlers[i]->SubscribeType();
    bool veto = false;
    for (; i < handlers.size() && handlers[i]->SubscribeType() == phase; ++i) {
      EventHandler& handler = *handlers[i];
      // Checked right before each call, since an earlier handler of this same send may have
      // unsubscribed this one.
      if (handler.Removed()) continue;
      try {
        if (!handler.Invoke(record)) veto = true;
      } catch (const std::exception& e) {
        // A handler that throws leaves `veto` as it was, so a failing predicate does not stop the
        // later phases.
        engine::log::ErrorWithStack("Event handler {} for {} failed: {}", handler.Handler().ToString(), type.FullName(),
                                    e.what());
      } catch (...) {
        engine::log::ErrorWithStack("Event handler {} for {} failed with an unknown error",
                                    handler.Handler().ToString(), type.FullName());
      }
    }
    // Tested after the whole phase: if the first of two Pre predicates returns false, the second
    // still runs, but Normal and Post do not.
    if (veto) return;
  }
}

}  // namespace Tavrix
