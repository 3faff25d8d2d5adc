#pragma once

#include "commands/command_table.hpp"

#include <memory>

namespace keldra_gymora {

// The process's one Wi-Fi runtime record, shared by the Wi-Fi commands and the server threads.
// Known here only by name: the Wi-Fi side defines it.
struct WifiRuntime;
struct WifiRuntimeDeleter {
  void operator()(WifiRuntime* runtime) const;
};
using WifiRuntimePtr = std::unique_ptr<WifiRuntime, WifiRuntimeDeleter>;

// Creates the runtime record with its initial values (not listening).
WifiRuntimePtr make_wifi_runtime();

// Registers the six Wi-Fi commands over the runtime record.
void register_wifi_commands(CommandTable& table, WifiRuntime& runtime);

}  // namespace keldra_gymora
