#pragma once
// The data shared by the Wi-Fi commands and every connection, guarded by the runtime's one mutex.

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lan/attempt_limits.hpp"
#include "lan/gzip.hpp"
#include "lan/json.hpp"

namespace keldra_gymora::lan {

// A shared record kept as its compact JSON text: reading the snapshot is then a concatenation,
// and a mutation reparses only the record it touches.
struct RawRecord {
  std::optional<std::string> id;  // the record's `id` when it is text
  std::string json;
};

// One entry of `tables`. The host always pushes arrays; any other value is kept as it came.
struct SharedTable {
  bool is_array = true;
  std::vector<RawRecord> records;  // when is_array
  std::string other_json;          // when not
};

// A collaborator's change that the host has not pulled yet.
struct QueuedMutation {
  std::string op_uuid;
  std::string type;  // "upsert" or "delete"
  std::string table;
  std::string record_json;  // upsert: the record as stored
  std::string id;           // delete: the deleted record's identifier
  std::string utilisateur;
};

struct WifiState {
  std::string app_nom = "KELDRA";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = "com.keldra.app";
  Json comptes = Json::array();
  Json invitations = Json::array();
  Json tombstones = Json::array();
  Json sessions = Json::array();
  std::vector<QueuedMutation> mutations;
  std::deque<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  Json structure = Json::object();
  // The settings the main device shares with collaborators (formula prices and lengths), passed
  // through as received.
  Json parametres = Json::object();
  std::map<std::string, SharedTable> tables;
  std::uint64_t revision = 1;
  std::uint16_t port = 47820;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;
  // Failed sign-ins and unknown invitation codes, kept across restarts.
  AttemptLimits attempt_limits;
  // This main device to collaborators' browsers: 32 lower-case hex characters drawn once and kept
  // in the state file (a phone's queued changes belong to it, whatever its address).
  std::string appareil_maitre;

  // The snapshot answer's shared part (structure, parametres, tables, tombstones), written once per revision;
  // `snapshot_text_build` counts its writings since the program started.
  std::uint64_t snapshot_text_revision = 0;
  std::uint64_t snapshot_text_build = 0;
  std::shared_ptr<const std::string> snapshot_text;
  // The same part deflated for clients that take gzip, made from the writing `snapshot_gzip_build`.
  std::uint64_t snapshot_gzip_build = 0;
  std::shared_ptr<const DeflatedText> snapshot_gzip;
  // Drawn at each server start; empty (the random source failed, or no start yet): the snapshot
  // answer carries no validator, so that no client is ever told to keep an older copy.
  std::string snapshot_epoch;
};

// Counts a change of the shared data. A state file may have raised the revision near its largest
// value: there it stays instead of wrapping to 0 (clients would take that for an older state), and
// the snapshot text, no longer told apart by its revision, is written afresh.
inline void raise_revision(WifiState& state) {
  if (state.revision < std::numeric_limits<std::uint64_t>::max()) {
    ++state.revision;
  } else {
    state.snapshot_text.reset();
  }
}

}  // namespace keldra_gymora::lan
