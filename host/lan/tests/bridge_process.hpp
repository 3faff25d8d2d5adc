#pragma once
// The built program running --bridge-stdio as a child process, spoken to one line at a time.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "lan/json.hpp"

namespace keldra_gymora::lan::testing {

class BridgeProcess {
 public:
  // Starts `binary --bridge-stdio` with HOME and XDG_DATA_HOME under `home`.
  BridgeProcess(const std::string& binary, const std::filesystem::path& home);
  ~BridgeProcess();  // closes its input and waits for it to end
  BridgeProcess(const BridgeProcess&) = delete;
  BridgeProcess& operator=(const BridgeProcess&) = delete;

  // Sends {"cmd": cmd, "args": args} and returns the answer line, parsed.
  Json command(const std::string& cmd, const Json& args = Json::object());

  // Ends the program at once (SIGKILL), as a crash or a power cut would, and waits for its end.
  void kill();

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
};

}  // namespace keldra_gymora::lan::testing
