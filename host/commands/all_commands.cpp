/*
 * Builds the bridge's command table by handing one empty table to the file, Wi-Fi and update
 * registration functions in turn.
 */
#include "commands/all_commands.hpp"

#include "commands/update_commands.hpp"
#include "commands/wifi_commands.hpp"
#include "files/file_commands.hpp"

namespace keldra_gymora {

CommandTable make_command_table(WifiRuntime& runtime) {
  CommandTable table;
  files::register_file_commands(table);
  register_wifi_commands(table, runtime);
  register_update_commands(table);
  return table;
}

}  // namespace keldra_gymora
