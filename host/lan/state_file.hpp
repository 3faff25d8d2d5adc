#pragma once
// wifi_state.json: the sessions, the applied operation identifiers, the revision and the mutations
// not pulled yet, kept across restarts of the program under the local application data folder.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// <data root>/KELDRA/<cleaned package identifier>/wifi_state.json; nothing without a data root.
std::optional<std::filesystem::path> state_file_path(const std::optional<std::filesystem::path>& data_root,
                                                     std::string_view identifiant_paquet);

// {"sessions":[…],"applied_op_uuids":[…],"revision":n,"mutations":[…]}
std::string state_file_text(const WifiState& state);

// Takes from a saved text the sessions still valid at `now_ms`, the operation identifiers, a
// larger revision, and the queued mutations when none are queued in memory (applied again to the
// tables, for the snapshot route and the next pull); a text without "mutations" (an older file)
// leaves the queue alone. Text that is not such an object leaves the state unchanged.
void apply_state_file_text(WifiState& state, std::string_view text, std::int64_t now_ms);

// Writes `text` atomically (a temporary file in the same folder, then a rename) after creating the
// missing folders; the folder and the file are reachable by their owner alone. Failures are silent.
void write_state_file(const std::filesystem::path& path, std::string_view text);

// The same for a state, directly; nothing without a data root.
void save_state_file(const WifiState& state, const std::optional<std::filesystem::path>& data_root);

// Writes state files on a thread of its own, one at a time: callers take the text while they hold
// the state mutex and hand it over without waiting for the disk. When texts come faster than the
// disk takes them, only the newest waiting one is written (it holds everything the others held).
class StateFileWriter {
 public:
  StateFileWriter() = default;
  ~StateFileWriter();  // writes what is still waiting
  StateFileWriter(const StateFileWriter&) = delete;
  StateFileWriter& operator=(const StateFileWriter&) = delete;

  void submit(std::filesystem::path path, std::string text);

  // Returns once everything submitted so far is written.
  void flush();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::pair<std::filesystem::path, std::string>> waiting_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

// Reads the file if it exists and is readable; failures are silent.
void load_state_file(WifiState& state, const std::optional<std::filesystem::path>& data_root, std::int64_t now_ms);

}  // namespace keldra_gymora::lan
