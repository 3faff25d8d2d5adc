#pragma once
// The one Wi-Fi runtime of the process: the running flag, the shared state behind one mutex, and
// the listener and connections of the LAN server.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "lan/interface_files.hpp"
#include "lan/state_file.hpp"
#include "lan/wifi_state.hpp"

namespace keldra_gymora {

namespace lan {
class LanServer;
}

// What the server takes from its surroundings; tests replace parts of it.
struct WifiEnvironment {
  std::function<std::int64_t()> now_ms;              // milliseconds since 1970-01-01 UTC
  std::optional<std::filesystem::path> data_root;    // local application data; unset: no state file
  lan::FileLookup files;                             // the interface bundle
};

struct WifiRuntime {
  WifiRuntime();
  ~WifiRuntime();
  WifiRuntime(const WifiRuntime&) = delete;
  WifiRuntime& operator=(const WifiRuntime&) = delete;

  std::atomic<bool> running{false};
  std::mutex mutex;  // guards `state`; held for the whole handling of each API request and command
  lan::WifiState state;

  WifiEnvironment environment;

  // Hands the state file's new text to the writer; called with `mutex` held. The text's number for
  // StateFileWriter::wait_written, nothing when there is no state file.
  std::optional<std::uint64_t> save_state_file();
  // The same, returning once the text is written; called with `mutex` held.
  void commit_state_file();
  lan::StateFileWriter state_file_writer;

  // Reads the state file into the state (after the texts still being written); called with `mutex`
  // held. The first need of the file in the program reads it once, whatever else happened before.
  void load_state_file();
  void load_state_file_once();
  bool state_file_loaded = false;

  // Start and stop run one at a time; the server lives from the first start to the end of the runtime.
  std::mutex lifecycle_mutex;
  std::unique_ptr<lan::LanServer> server;
};

}  // namespace keldra_gymora
