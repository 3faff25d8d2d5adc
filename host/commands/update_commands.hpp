#pragma once

#include "commands/command_table.hpp"

namespace keldra_gymora {

// Registers the update commands: the manifest and the installer download run on the task pool and
// answer on the UI thread; the download's progress and its cancel answer at once.
void register_update_commands(CommandTable& table);

// For every window backend, once its window is gone (before the program waits for its tasks): the
// running installer download stops and deletes its partial file, and no installer starts any more.
void stop_updates_on_window_close();

}  // namespace keldra_gymora
