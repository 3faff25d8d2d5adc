#pragma once
// JSON as the Wi-Fi server holds it: objects keep their key order, and every field read from outside
// goes through a typed getter whose default is visible where it is used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace keldra_gymora::lan {

using Json = nlohmann::ordered_json;

// Nesting deeper than this is refused on input: the library's writer and comparisons recurse.
inline constexpr std::size_t kMaxJsonDepth = 256;

// The text at `key` of an object, or `fallback` when the object lacks it or it is not text.
std::string text_or(const Json& object, std::string_view key, std::string_view fallback = "");

// True only for the boolean true at `key`.
bool is_true(const Json& object, std::string_view key);

// The value at `key` when it is a non-negative integer.
std::optional<std::uint64_t> unsigned_at(const Json& object, std::string_view key);

// The value at `key` when it is an integer that fits in 64 signed bits.
std::optional<std::int64_t> integer_at(const Json& object, std::string_view key);

// Compact JSON text; invalid UTF-8 (which parsed input never holds) is replaced rather than thrown.
std::string to_text(const Json& value);

// Appends `text` (valid UTF-8) as a JSON string literal.
void append_json_string(std::string& out, std::string_view text);

// Parses text from outside: nothing on invalid JSON or on nesting deeper than kMaxJsonDepth;
// `error` receives the parser's message.
std::optional<Json> parse_json(std::string_view text, std::string* error = nullptr);

// A request body as the API routes read it: any body that is not a JSON object counts as {}.
Json parse_body_object(std::string_view body);

}  // namespace keldra_gymora::lan
