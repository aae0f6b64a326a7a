#pragma once

#include <string>
#include <variant>

namespace platform {

// The one argument a named message carries.
using MessageArg = std::variant<std::monostate, int, float, std::string>;

}  // namespace platform
