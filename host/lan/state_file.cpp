/*
 * Saves and restores the state that must outlive the process: sessions, applied operation ids,
 * revision, queued mutations, port, main device and attempt limits. state_file_text serialises it
 * while the state is locked. write_state_file writes through a private temporary file that is made
 * durable before it replaces the old one. StateFileWriter runs those writes on one background
 * thread and keeps only the newest pending text. Loading merges the file into the state and keeps
 * the in-memory value wherever the saved one is absent, malformed or older.
 */
#include "lan/state_file.hpp"

#include <fstream>
#include <iterator>

#include "files/name_cleaning.hpp"
#include "lan/main_device.hpp"
#include "lan/queued_mutation.hpp"
#include "lan/snapshot_apply.hpp"
#include "platform/durable.hpp"
#include "platform/platform.hpp"

namespace keldra_gymora::lan {

std::optional<std::filesystem::path> state_file_path(const std::optional<std::filesystem::path>& data_root,
                                                     std::string_view identifiant_paquet) {
  // Without a data root nothing is saved or loaded.
  if (!data_root) return std::nullopt;
  return *data_root / "KELDRA" / files::clean_name(identifiant_paquet, "com.keldra.app") / "wifi_state.json";
}

std::string state_file_text(const WifiState& state) {
  // Written at every applied mutation with the state locked: the thousand identifiers are appended
  // directly rather than copied into a document first.
  std::string text = R"({"sessions":)" + to_text(state.sessions) + R"(,"applied_op_uuids":[)";
  // Reserves about 40 bytes per identifier, enough for a quoted UUID and its comma.
  text.reserve(text.size() + state.applied_op_uuids.size() * 40 + 32);
  bool first = true;
  for (const auto& op : state.applied_op_uuids) {
    if (!first) text.push_back(',');
    first = false;
    append_json_string(text, op);
  }
  text += R"(],"revision":)" + std::to_string(state.revision) + R"(,"mutations":[)";
  first = true;
  for (const auto& mutation : state.mutations) {
    if (!first) text.push_back(',');
    first = false;
    append_queued_mutation_text(text, mutation);
  }
  text += R"(],"port":)" + std::to_string(state.port) + R"(,"appareil_maitre":)";
  append_json_string(text, state.appareil_maitre);
  text += R"(,"tentatives":)" + to_text(attempt_limits_json(state.attempt_limits)) + "}";
  return text;
}

void apply_state_file_text(WifiState& state, std::string_view text, std::int64_t now_ms) {
  const auto saved = parse_json(text);
  // An unreadable or non-object file is ignored as a whole.
  if (!saved || !saved->is_object()) return;
  if (const auto it = saved->find("sessions"); it != saved->end() && it->is_array()) {
    Json kept = Json::array();
    for (const Json& session : *it) {
      const auto expiry = integer_at(session, "expire_le_ms");
      // Revoked and expired sessions are dropped, but idle time is not checked. A session idle
      // past the limit is kept and is revoked at its next check.
      if (!is_true(session, "revoquee") && expiry && *expiry > now_ms) kept.push_back(session);
    }
    state.sessions = std::move(kept);
  }
  if (const auto it = saved->find("applied_op_uuids"); it != saved->end() && it->is_array()) {
    state.applied_op_uuids.clear();
    for (const Json& op : *it) {
      if (op.is_string()) state.applied_op_uuids.push_back(op.get<std::string>());
    }
  }
  // The revision only ever rises, so it never goes backwards below what the process has already
  // served.
  if (const auto revision = unsigned_at(*saved, "revision"); revision && *revision > state.revision) {
    state.revision = *revision;
  }
  // 0 and values above 65535 are not valid ports and leave the current port.
  if (const auto port = unsigned_at(*saved, "port"); port && *port > 0 && *port <= 65535) {
    state.port = static_cast<std::uint16_t>(*port);
  }
  if (const std::string device = text_or(*saved, "appareil_maitre"); is_device_identifier(device)) {
    state.appareil_maitre = device;
  }
  if (const auto it = saved->find("tentatives"); it != saved->end()) state.attempt_limits = read_attempt_limits(*it);
  // Changes answered as saved but not pulled before the program ended. A queue still in memory
  // (the server restarted within the program) is the newer one.
  if (const auto it = saved->find("mutations"); it != saved->end() && it->is_array() && state.mutations.empty()) {
    for (const Json& item : *it) {
      if (auto mutation = read_queued_mutation(item)) state.mutations.push_back(std::move(*mutation));
    }
    // The loaded mutations are applied over the current tables, and the stale shared text is
    // dropped.
    state.snapshot_text.reset();
    reapply_queued_mutations(state);
  }
}

void write_state_file(const std::filesystem::path& path, std::string_view text) {
  namespace fs = std::filesystem;
  // The file holds live session tokens: other users of the machine must not read it.
  platform::make_private_folder(path.parent_path());
  // Example: wifi_state.json is written first as wifi_state.json.tmp.
  auto temporary = path;
  temporary += ".tmp";
  std::error_code ec;
  // A leftover temporary could be open elsewhere since an earlier, less strict version: never reuse it.
  fs::remove(temporary, ec);
  // Made private while still empty; then its bytes, and the rename over the old file, reach the disk
  // before the write counts as done: an answer sent after it survives a power cut.
  const bool written = [&] {
    // These platform calls return a truthy value on failure. An empty file is created first so its
    // permissions are set before any token is written.
    if (platform::write_file(temporary, {})) return false;
    fs::permissions(temporary, fs::perms::owner_read | fs::perms::owner_write, ec);
    return !ec && !platform::write_file(temporary, text) && !platform::flush_to_disk(temporary) &&
           !platform::replace_on_disk(temporary, path);
  }();
  // After a failure the old state file stays as it was and the partial temporary is removed.
  if (!written) fs::remove(temporary, ec);
}

void save_state_file(const WifiState& state, const std::optional<std::filesystem::path>& data_root) {
  if (const auto path = state_file_path(data_root, state.identifiant_paquet)) write_state_file(*path, state_file_text(state));
}

// run returns only once nothing is waiting, so a pending text is still written before the join.
StateFileWriter::~StateFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::uint64_t StateFileWriter::submit(std::filesystem::path path, std::string text) {
  std::uint64_t number = 0;
  {
    std::lock_guard lock(mutex_);
    number = ++submitted_;
    // waiting_ holds one text: an older one not yet taken is replaced. Its number still counts as
    // written once the newer one is, because written_ jumps to the newest number.
    waiting_.emplace(Text{number, std::move(path), std::move(text)});
    // The thread is started on the first submit only.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
  return number;
}

void StateFileWriter::wait_written(std::uint64_t number) {
  std::unique_lock lock(mutex_);
  // Returns once this submission or any later one has been written.
  changed_.wait(lock, [this, number] { return written_ >= number; });
}

void StateFileWriter::flush() {
  std::unique_lock lock(mutex_);
  const std::uint64_t last = submitted_;
  // Waits only for what was submitted before the call; later submissions are not awaited.
  changed_.wait(lock, [this, last] { return written_ >= last; });
}

void StateFileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;
    Text next = std::move(*waiting_);
    waiting_.reset();
    // The disk write runs unlocked, so submit does not wait for it.
    lock.unlock();
    write_state_file(next.path, next.text);
    lock.lock();
    written_ = next.number;
    changed_.notify_all();
  }
}

void load_state_file(WifiState& state, const std::optional<std::filesystem::path>& data_root, std::int64_t now_ms) {
  const auto path = state_file_path(data_root, state.identifiant_paquet);
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  // A missing or unopenable file leaves the state unchanged.
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read error leaves the state unchanged rather than applying half a file.
  if (in.bad()) return;
  apply_state_file_text(state, text, now_ms);
}

}  // namespace keldra_gymora::lan
