#pragma once
// wifi_state.json: the sessions, the applied operation identifiers, the revision, the mutations not
// pulled yet, the port served on last, the main device's identifier and the attempt limits, kept
// across restarts of the program under the local application data folder.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// <data root>/KELDRA/<cleaned package identifier>/wifi_state.json; nothing without a data root.
std::optional<std::filesystem::path> state_file_path(const std::optional<std::filesystem::path>& data_root,
                                                     std::string_view identifiant_paquet);

// {"sessions":[…],"applied_op_uuids":[…],"revision":n,"mutations":[…],"port":n,"appareil_maitre":"…",
//  "tentatives":{…}}
std::string state_file_text(const WifiState& state);

// Takes from a saved text the sessions still valid at `now_ms`, the operation identifiers, a
// larger revision, the port, the main device's identifier, the attempt limits, and the queued
// mutations when none are queued in memory (applied again to the tables, for the snapshot route
// and the next pull); a key that is missing (an older file) leaves its part alone. Text that is
// not such an object leaves the state unchanged.
void apply_state_file_text(WifiState& state, std::string_view text, std::int64_t now_ms);

// Writes `text` atomically and durably (a temporary file in the same folder pushed to the disk, then
// renamed over the file, the rename pushed to the disk in turn) after creating the missing folders;
// the folder and the file are reachable by their owner alone. Failures are silent.
void write_state_file(const std::filesystem::path& path, std::string_view text);

// The same for a state, directly; nothing without a data root.
void save_state_file(const WifiState& state, const std::optional<std::filesystem::path>& data_root);

// Writes state files on a thread of its own, one at a time: callers take the text while they hold
// the state mutex and hand it over without waiting for the disk. When texts come faster than the
// disk takes them, only the newest waiting one is written (it holds everything the others held), so
// that callers waiting for their text share one write.
class StateFileWriter {
 public:
  StateFileWriter() = default;
  ~StateFileWriter();  // writes what is still waiting
  StateFileWriter(const StateFileWriter&) = delete;
  StateFileWriter& operator=(const StateFileWriter&) = delete;

  // The text's number, to wait for.
  std::uint64_t submit(std::filesystem::path path, std::string text);

  // Returns once the text of that number, or a newer one, is written.
  void wait_written(std::uint64_t number);

  // Returns once everything submitted so far is written.
  void flush();

 private:
  struct Text {
    std::uint64_t number;
    std::filesystem::path path;
    std::string text;
  };

  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Text> waiting_;
  std::uint64_t submitted_ = 0;
  std::uint64_t written_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

// Reads the file if it exists and is readable; failures are silent.
void load_state_file(WifiState& state, const std::optional<std::filesystem::path>& data_root, std::int64_t now_ms);

}  // namespace keldra_gymora::lan
