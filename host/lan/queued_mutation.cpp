/*
 * Writes a queued mutation as compact JSON text and reads it back from a parsed value. An upsert
 * carries its stored record text as is, while a delete carries only the id. The reader accepts
 * only the two shapes the writer produces.
 */
#include "lan/queued_mutation.hpp"

namespace keldra_gymora::lan {

void append_queued_mutation_text(std::string& out, const QueuedMutation& mutation) {
  out += R"({"op_uuid":)";
  append_json_string(out, mutation.op_uuid);
  out += R"(,"type":)";
  append_json_string(out, mutation.type);
  out += R"(,"table":)";
  append_json_string(out, mutation.table);
  if (mutation.type == "upsert") {
    // The record as the server stored it: compact JSON already.
    out += R"(,"record":)";
    // An empty stored record is written as null, so the output stays valid JSON.
    out += mutation.record_json.empty() ? std::string_view("null") : std::string_view(mutation.record_json);
  } else {
    out += R"(,"id":)";
    append_json_string(out, mutation.id);
  }
  out += R"(,"utilisateur":)";
  append_json_string(out, mutation.utilisateur);
  out.push_back('}');
}

std::optional<QueuedMutation> read_queued_mutation(const Json& value) {
  // A missing author defaults to "collab"; the record and id are filled in below, depending on the
  // type.
  QueuedMutation mutation{text_or(value, "op_uuid"), text_or(value, "type"), text_or(value, "table"), {}, {},
                          text_or(value, "utilisateur", "collab")};
  // Without an op_uuid or a table, the value is refused whatever its type.
  if (mutation.op_uuid.empty() || mutation.table.empty()) return std::nullopt;
  if (mutation.type == "upsert") {
    const auto record = value.find("record");
    if (record == value.end() || !record->is_object()) return std::nullopt;
    mutation.record_json = to_text(*record);
    return mutation;
  }
  mutation.id = text_or(value, "id");
  // Every non-upsert type must be "delete" with a non-empty id; "update", or a delete without an
  // id, gives nothing.
  if (mutation.type != "delete" || mutation.id.empty()) return std::nullopt;
  return mutation;
}

}  // namespace keldra_gymora::lan
