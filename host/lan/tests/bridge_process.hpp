#pragma once
// The built program running --bridge-stdio as a child process, spoken to one line at a time.

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "lan/json.hpp"
#include "tests/host_program.hpp"

namespace keldra_gymora::lan::testing {

class BridgeProcess {
 public:
  // Starts `binary --bridge-stdio` (or the program that KELDRA_HOST_COMMAND names) with HOME and
  // XDG_DATA_HOME under `home`; under Wine, its local application data is `home`/data as well.
  BridgeProcess(const std::string& binary, const std::filesystem::path& home);
  ~BridgeProcess();  // closes its input, waits for it to end, and ends what it left behind
  BridgeProcess(const BridgeProcess&) = delete;
  BridgeProcess& operator=(const BridgeProcess&) = delete;

  // Sends {"cmd": cmd, "args": args} and returns the answer line, parsed.
  Json command(const std::string& cmd, const Json& args = Json::object());

  // Ends the program at once (SIGKILL), as a crash or a power cut would, and waits for its end.
  void kill();

 private:
  ::keldra_gymora::testing::HostProgram program_;
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;
};

}  // namespace keldra_gymora::lan::testing
