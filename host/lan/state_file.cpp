#include "lan/state_file.hpp"

#include <fstream>
#include <iterator>

#include "lan/text.hpp"

namespace keldra_gymora::lan {

std::optional<std::filesystem::path> state_file_path(const std::optional<std::filesystem::path>& data_root,
                                                     std::string_view identifiant_paquet) {
  if (!data_root) return std::nullopt;
  return *data_root / "KELDRA" / clean_name(identifiant_paquet, "com.keldra.app") / "wifi_state.json";
}

std::string state_file_text(const WifiState& state) {
  Json saved = Json::object();
  saved["sessions"] = state.sessions;
  saved["applied_op_uuids"] = Json::array();
  for (const auto& op : state.applied_op_uuids) saved["applied_op_uuids"].push_back(op);
  saved["revision"] = state.revision;
  return to_text(saved);
}

void apply_state_file_text(WifiState& state, std::string_view text, std::int64_t now_ms) {
  const auto saved = parse_json(text);
  if (!saved || !saved->is_object()) return;
  if (const auto it = saved->find("sessions"); it != saved->end() && it->is_array()) {
    Json kept = Json::array();
    for (const Json& session : *it) {
      const auto expiry = integer_at(session, "expire_le_ms");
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
  if (const auto revision = unsigned_at(*saved, "revision"); revision && *revision > state.revision) {
    state.revision = *revision;
  }
}

void save_state_file(const WifiState& state, const std::optional<std::filesystem::path>& data_root) {
  const auto path = state_file_path(data_root, state.identifiant_paquet);
  if (!path) return;
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);
  auto temporary = *path;
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  out << state_file_text(state);
  out.close();
  if (out.fail()) {
    std::filesystem::remove(temporary, ec);
    return;
  }
  std::filesystem::rename(temporary, *path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

void load_state_file(WifiState& state, const std::optional<std::filesystem::path>& data_root, std::int64_t now_ms) {
  const auto path = state_file_path(data_root, state.identifiant_paquet);
  if (!path) return;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return;
  apply_state_file_text(state, text, now_ms);
}

}  // namespace keldra_gymora::lan
