// libFuzzer target: arbitrary bytes as they could arrive on a connection, framed by the request
// parser and handled by the route table against a small team; or, after a leading 0x00, pushed as
// a snapshot and read back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lan/http_request.hpp"
#include "lan/router.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/snapshot_route.hpp"
#include "lan/wifi_runtime.hpp"

namespace {

using namespace keldra_gymora;

constexpr std::int64_t kNow = 1'700'000'000'000;

constexpr std::string_view kTeam = R"({"comptes":[
  {"id":"c1","identifiant":"Gestion","role":"gestionnaire","sel_hex":"s","pin_hash_hex":"p","mot_de_passe_hash_hex":"m","actif":true,"premier_acces":true},
  {"id":"c2","identifiant":"caisse","role":"operateur","pin_hash_hex":"p","actif":true}],
  "invitations":[{"code":"123456","collaborateur_id":"c2","expire_le_ms":1700000000001}],
  "tables":{"adherents":[{"id":"a1","version_enregistrement":3,"cree_le":"x"}],"autre":{"k":1}},
  "tombstones":[{"table":"adherents","id":"a2"}]})";

const lan::WifiState& team_state() {
  static const lan::WifiState state = [] {
    lan::WifiState s;
    lan::apply_pushed_snapshot(s, kTeam);
    // A session for each account, so that the protected routes go past the session check.
    s.sessions = lan::Json::parse(R"([
      {"token":"t1","compte_id":"c1","expire_le_ms":1700086400000,"derniere_activite_ms":1700000000000},
      {"token":"t2","compte_id":"c2","expire_le_ms":1700086400000,"derniere_activite_ms":1700000000000}])");
    // So that answers carry a validator, and conditional reads are fuzzed too.
    s.snapshot_epoch = "0011223344556677";
    return s;
  }();
  return state;
}

WifiRuntime& runtime() {
  static WifiRuntime* r = [] {
    auto* created = new WifiRuntime();
    created->environment.now_ms = [] { return kNow; };
    created->environment.data_root.reset();
    return created;
  }();
  return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  WifiRuntime& r = runtime();
  r.state = team_state();
  if (!bytes.empty() && bytes.front() == '\0') {
    if (!lan::apply_pushed_snapshot(r.state, bytes.substr(1))) lan::shared_snapshot_text(r.state);
    return 0;
  }
  const auto head_end = lan::find_head_end(bytes);
  if (!head_end && bytes.size() > lan::kMaxHeadBytes) return 0;
  if (const auto request = lan::parse_request(bytes)) lan::handle_request(r, *request).body.flatten();
  return 0;
}
