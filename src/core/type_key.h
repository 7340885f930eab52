#pragma once
// One key per C++ type: lock keys, queue keys, window kinds and event record
// types. Keys compare by type, hash, and carry the readable full name of the
// type ("Tavrix::Events::GetPrize").

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Tavrix {

namespace detail {

// Demangled name of a type_info ("Tavrix::Events::GetPrize").
std::string DemangleTypeName(const std::type_info& info);

struct TypeKeyInfo {
  std::type_index index;
  size_t hash;  // of `index`, computed once: hashing a type_index hashes its name
  std::string name;
  // Creates a value-initialised instance, or null when the type has no
  // parameterless constructor.
  std::shared_ptr<void> (*make_default)();
};

template <typename T>
std::shared_ptr<void> MakeDefault() {
  if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    return std::make_shared<T>();
  } else {
    return nullptr;
  }
}

template <typename T>
const TypeKeyInfo& InfoOf() {
  static const TypeKeyInfo info{std::type_index(typeid(T)), std::hash<std::type_index>()(typeid(T)),
                                DemangleTypeName(typeid(T)), &MakeDefault<T>};
  return info;
}

}  // namespace detail

class TypeKey {
 public:
  // The empty key: names no type; equal only to other empty keys.
  TypeKey() = default;

  template <typename T>
  static TypeKey Of() {
    return TypeKey(&detail::InfoOf<std::remove_cvref_t<T>>());
  }

  bool IsEmpty() const { return _info == nullptr; }
  explicit operator bool() const { return _info != nullptr; }

  // Namespace and class, e.g. "Tavrix::Events::Unlocked"; "none" when empty.
  const std::string& FullName() const;

  // A fresh value-initialised instance of the type, or null when it has no
  // parameterless constructor (or the key is empty).
  std::shared_ptr<void> MakeDefault() const { return _info ? _info->make_default() : nullptr; }

  size_t Hash() const { return _info ? _info->hash : 0; }

  friend bool operator==(const TypeKey& a, const TypeKey& b) {
    if (a._info == b._info) return true;
    if (!a._info || !b._info) return false;
    // The same type can end up with two info records across shared objects.
    return a._info->index == b._info->index;
  }

 private:
  explicit TypeKey(const detail::TypeKeyInfo* info) : _info(info) {}
  const detail::TypeKeyInfo* _info = nullptr;
};

}  // namespace Tavrix

template <>
struct std::hash<Tavrix::TypeKey> {
  size_t operator()(const Tavrix::TypeKey& key) const noexcept { return key.Hash(); }
};
