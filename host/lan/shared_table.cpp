/*
 * Holds each shared table as a list of compact JSON texts, each carrying its extracted text "id".
 * Records can then be found, replaced, removed and written back out without being parsed into
 * documents. A record without a text id is kept and written out, but no lookup by id can reach it.
 */
#include "lan/shared_table.hpp"

#include <algorithm>

#include "lan/json_scan.hpp"

namespace keldra_gymora::lan {

RawRecord make_raw_record(std::string_view json_text) {
  RawRecord record;
  append_minified(record.json, json_text);
  // The id is only looked for when the text is an object, so arrays and scalars get none.
  if (!record.json.empty() && record.json.front() == '{') record.id = text_member(record.json, "id");
  return record;
}

RawRecord* find_record(SharedTable& table, std::string_view id) {
  for (RawRecord& r : table.records) {
    if (r.id && *r.id == id) return &r;
  }
  return nullptr;
}

// A record without an id is always appended, never merged.
void replace_or_append(SharedTable& table, RawRecord record) {
  if (record.id) {
    if (RawRecord* found = find_record(table, *record.id)) {
      *found = std::move(record);
      return;
    }
  }
  table.records.push_back(std::move(record));
}

void remove_records(SharedTable& table, std::string_view id) {
  std::erase_if(table.records, [&](const RawRecord& r) { return r.id && *r.id == id; });
}

void append_table_json(std::string& out, const SharedTable& table) {
  if (!table.is_array) {
    out += table.other_json;
    return;
  }
  out.push_back('[');
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += table.records[i].json;
  }
  out.push_back(']');
}

}  // namespace keldra_gymora::lan
