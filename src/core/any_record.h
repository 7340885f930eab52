#pragma once
// A reference to an event record together with its own type, so that the bus
// can deliver a record whose type is only known at run time.

#include <concepts>
#include <type_traits>

#include "core/type_key.h"

namespace Tavrix {

class AnyRecord {
 public:
  template <typename T>
  requires(!std::same_as<std::remove_cvref_t<T>, AnyRecord>)
      AnyRecord(const T& record)  // NOLINT: implicit by design, any record converts
      : _type(TypeKey::Of<T>()), _data(&record) {}

  // A record of `type` at `data` (which must really hold that type).
  static AnyRecord FromRaw(TypeKey type, const void* data) { return AnyRecord(type, data); }

  TypeKey Type() const { return _type; }
  const void* Data() const { return _data; }

  // The record as a T when it is exactly a T, else null.
  template <typename T>
  const T* As() const {
    return _type == TypeKey::Of<T>() ? static_cast<const T*>(_data) : nullptr;
  }

 private:
  AnyRecord(TypeKey type, const void* data) : _type(type), _data(data) {}
  TypeKey _type;
  const void* _data;
};

}  // namespace Tavrix
