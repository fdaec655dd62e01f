#pragma once
#include <string>
#include <variant>
#include <vector>

namespace wc {

using AnalyticsValue = std::variant<int, double, std::string, bool>;

struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};

// Named values of an analytics event, kept in the order they were given:
//   {{"level_number", 3}, {"level_name", "Level3"}, {"progress", 100}}
using AnalyticsParams = std::vector<AnalyticsParam>;

}  // namespace wc
