#pragma once
// An event record that can also be sent by string aliases implements this.

#include <string>
#include <vector>

namespace Tavrix {

class IEventAlias {
 public:
  virtual ~IEventAlias() = default;
  virtual std::vector<std::string> Aliases() const = 0;
};

}  // namespace Tavrix
