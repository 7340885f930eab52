#pragma once
// The error thrown to a caller that broke a contract between components
// ("Already subscription ", "No lock for type ", "Bad argument type").

#include <stdexcept>
#include <string>

namespace Tavrix {

class ArgumentException : public std::invalid_argument {
 public:
  explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace Tavrix
