#pragma once
// An analytics event's parameters: keys with int, bool or text values, in
// the order they were added.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tavrix::Analytics {

using AnalyticsValue = std::variant<int, bool, std::string>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace Tavrix::Analytics
