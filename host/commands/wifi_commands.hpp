#pragma once

#include "commands/command_table.hpp"

namespace keldra_gymora {

struct WifiRuntime;

// Registers the six Wi-Fi commands over the process's one runtime record.
void register_wifi_commands(CommandTable& table, WifiRuntime& runtime);

}  // namespace keldra_gymora
