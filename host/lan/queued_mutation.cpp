#include "lan/queued_mutation.hpp"

namespace keldra_gymora::lan {

Json queued_mutation_json(const QueuedMutation& mutation) {
  Json item = Json::object();
  item["op_uuid"] = mutation.op_uuid;
  item["type"] = mutation.type;
  item["table"] = mutation.table;
  if (mutation.type == "upsert") {
    item["record"] = parse_json(mutation.record_json).value_or(Json());
  } else {
    item["id"] = mutation.id;
  }
  item["utilisateur"] = mutation.utilisateur;
  return item;
}

std::optional<QueuedMutation> read_queued_mutation(const Json& value) {
  QueuedMutation mutation{text_or(value, "op_uuid"), text_or(value, "type"), text_or(value, "table"), {}, {},
                          text_or(value, "utilisateur", "collab")};
  if (mutation.op_uuid.empty() || mutation.table.empty()) return std::nullopt;
  if (mutation.type == "upsert") {
    const auto record = value.find("record");
    if (record == value.end() || !record->is_object()) return std::nullopt;
    mutation.record_json = to_text(*record);
    return mutation;
  }
  mutation.id = text_or(value, "id");
  if (mutation.type != "delete" || mutation.id.empty()) return std::nullopt;
  return mutation;
}

}  // namespace keldra_gymora::lan
