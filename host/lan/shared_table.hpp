#pragma once
// Operations on the shared tables, whose records are kept as compact JSON text.

#include <string>
#include <string_view>

#include "lan/wifi_state.hpp"

namespace keldra_gymora::lan {

// A record from JSON text that a parser has accepted: compacted, with its text `id` extracted.
RawRecord make_raw_record(std::string_view json_text);

// The first record whose `id` is this text, or nullptr.
RawRecord* find_record(SharedTable& table, std::string_view id);

// Replaces the first record with the same `id`, or appends the record.
void replace_or_append(SharedTable& table, RawRecord record);

// Removes every record whose `id` is this text.
void remove_records(SharedTable& table, std::string_view id);

// The table as JSON text: its records in order, or the non-array value it was pushed as.
void append_table_json(std::string& out, const SharedTable& table);

}  // namespace keldra_gymora::lan
