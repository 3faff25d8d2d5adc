#pragma once
// Walking JSON text without building it: the pushed snapshot's records are kept as compact text
// (a read of the snapshot is then a concatenation), so their members are found by scanning.
// The walkers expect text that a JSON parser has already accepted; on anything else they stop
// (returning false or npos) without reading out of bounds.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

// False when arrays and objects nest deeper than `max_depth` (checked before parsing outside input).
bool nesting_within(std::string_view text, std::size_t max_depth);

// The position just after the value starting at `pos` (leading white space allowed), or npos.
std::size_t skip_value(std::string_view text, std::size_t pos);

// Calls `visit(key, value)` for each member of the object `text`, keys decoded, values as text.
bool for_each_member(std::string_view text,
                     const std::function<void(const std::string& key, std::string_view value)>& visit);

// Calls `visit(value)` for each element of the array `text`.
bool for_each_element(std::string_view text, const std::function<void(std::string_view value)>& visit);

// The decoded text of the last member named `key` of the object `text`, when that member is text.
std::optional<std::string> text_member(std::string_view text, std::string_view key);

// Appends `text` without the white space between tokens.
void append_minified(std::string& out, std::string_view text);

}  // namespace keldra_gymora::lan
