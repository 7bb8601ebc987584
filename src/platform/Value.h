// Value: what the debug console passes to and gets back from a scene service.
// Null, boolean, number or text, as a script would write them.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace suzu::platform {

using Value = std::variant<std::monostate, bool, double, std::string>;
using Values = std::vector<Value>;

}  // namespace suzu::platform
