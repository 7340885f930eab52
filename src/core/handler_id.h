#pragma once
// Identity of an event handler: the object and the member function it calls,
// or a free function. Two subscriptions are the same handler when both match;
// the kind of handler and its phase play no part.

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/type_key.h"

namespace Tavrix {

class HandlerId {
 public:
  template <typename Object, typename Method>
  requires std::is_member_function_pointer_v<Method>
  static HandlerId Member(const Object* object, Method method) {
    HandlerId id;
    id._object = static_cast<const void*>(object);
    id.SetFunction(method);
    return id;
  }

  template <typename Function>
  requires std::is_function_v<Function>
  static HandlerId Free(Function* function) {
    HandlerId id;
    id.SetFunction(function);
    return id;
  }

  friend bool operator==(const HandlerId& a, const HandlerId& b) {
    return a._object == b._object && a._function_type == b._function_type && a._function == b._function;
  }

  // Readable form: the callable's type, e.g.
  // "void (Tavrix::Slot::SlotMachine::*)(Tavrix::Events::GetPrize const&)".
  std::string ToString() const { return _function_type.FullName(); }

  const void* Object() const { return _object; }

 private:
  HandlerId() = default;

  template <typename Pointer>
  void SetFunction(Pointer pointer) {
    static_assert(sizeof(Pointer) <= sizeof(_function), "callable pointer too large for a handler id");
    _function_type = TypeKey::Of<Pointer>();
    std::memcpy(_function.data(), &pointer, sizeof(Pointer));
  }

  const void* _object = nullptr;
  TypeKey _function_type;
  // The pointer's bytes; equal pointers of one type have equal bytes.
  std::array<unsigned char, 2 * sizeof(void*)> _function{};
};

}  // namespace Tavrix
