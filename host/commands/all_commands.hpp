#pragma once

#include "commands/command_table.hpp"

namespace keldra_gymora {

struct WifiRuntime;

// The full table of the bridge: files and links, Wi-Fi sharing, updates.
CommandTable make_command_table(WifiRuntime& runtime);

}  // namespace keldra_gymora
