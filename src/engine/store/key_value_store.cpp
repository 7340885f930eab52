/*
 * Names a stored value's kind for log lines, falling back to "value" for an out-of-range kind.
 */
#include "engine/store/key_value_store.h"

namespace engine {

std::string_view StoredValue::KindName() const {
  switch (kind) {
    case Kind::Text:
      return "text";
    case Kind::Integer:
      return "integer";
    case Kind::Real:
      return "real number";
    case Kind::Blob:
      return "blob";
  }
  return "value";
}

}  // namespace engine
