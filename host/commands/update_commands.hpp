#pragma once

#include "commands/command_table.hpp"

namespace keldra_gymora {

// Registers the two update commands; they run on the task pool and answer on the UI thread.
void register_update_commands(CommandTable& table);

}  // namespace keldra_gymora
