#pragma once
// A queued mutation as JSON: the form the host pulls, also kept in the state file until the pull.

#include <optional>
#include <string>

#include "lan/json.hpp"
#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// Appends {"op_uuid","type","table","record" (upsert) or "id" (delete),"utilisateur"} as JSON
// text, the record as stored (never read again: the pull and the state file carry every queued
// mutation, and the file is written at each change).
void append_queued_mutation_text(std::string& out, const QueuedMutation& mutation);

// The mutation written by append_queued_mutation_text; nothing for any other value.
std::optional<QueuedMutation> read_queued_mutation(const Json& value);

}  // namespace keldra_gymora::lan
