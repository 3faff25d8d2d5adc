#pragma once
// A queued mutation as JSON: the form the host pulls, also kept in the state file until the pull.

#include <optional>
#include <string>

#include "lan/json.hpp"
#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// {"op_uuid","type","table","record" (upsert) or "id" (delete),"utilisateur"}
Json queued_mutation_json(const QueuedMutation& mutation);

// Appends the JSON text of queued_mutation_json(mutation) without reading the record again: the
// state file holds every queued mutation and is written at each change.
void append_queued_mutation_text(std::string& out, const QueuedMutation& mutation);

// The mutation written by queued_mutation_json; nothing for any other value.
std::optional<QueuedMutation> read_queued_mutation(const Json& value);

}  // namespace keldra_gymora::lan
