/*
 * Supplies the readable names of type keys, demangling type_info names through the C++ ABI.
 */
#include "core/type_key.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Tavrix {

namespace detail {

std::string DemangleTypeName(const std::type_info& info) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
  if (status != 0 || demangled == nullptr) return info.name();
  std::string name(demangled);
  // __cxa_demangle allocates this buffer with malloc, so free releases it after the copy.
  std::free(demangled);
  return name;
}

}  // namespace detail

const std::string& TypeKey::FullName() const {
  static const std::string kNone = "none";
  return _info ? _info->name : kNone;
}

}  // namespace Tavrix
