#pragma once

#include <functional>
#include <optional>
#include <string>

namespace keldra_gymora::files {

// Hands a saved file or an accepted link to the desktop's default program, detached; returns the
// system's error text when that program cannot be started. Tests pass a recorder instead.
using Opener = std::function<std::optional<std::string>(const std::string& target)>;

}  // namespace keldra_gymora::files
