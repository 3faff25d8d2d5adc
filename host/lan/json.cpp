/*
 * Wraps nlohmann ordered_json in typed getters and guarded parsing. Each getter looks the key up
 * through `member`, which gives null for a non-object or an absent key, and falls back to its
 * default when the value has the wrong type. parse_json screens the text's nesting depth with
 * nesting_within before the library parses it, and turns a parse_error into an empty result plus a
 * message.
 */
#include "lan/json.hpp"

#include <limits>

#include "lan/json_scan.hpp"

namespace keldra_gymora::lan {
namespace {

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::string text_or(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* v = member(object, key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

bool is_true(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  return v != nullptr && v->is_boolean() && v->get<bool>();
}

std::optional<std::uint64_t> unsigned_at(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) return v->get<std::uint64_t>();
  // A negative integer, a float or a non-number gives nothing.
  if (v->is_number_integer() && v->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(v->get<std::int64_t>());
  return std::nullopt;
}

std::optional<std::int64_t> integer_at(const Json& object, std::string_view key) {
  const Json* v = member(object, key);
  if (v == nullptr) return std::nullopt;
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // An unsigned value above the signed 64-bit maximum is refused rather than wrapped.
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return std::nullopt;
}

// Indent -1 gives compact output, and ensure_ascii false keeps non-ASCII UTF-8 bytes as they are.
std::string to_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (byte < 0x20) {
      out += "\\u00";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

std::optional<Json> parse_json(std::string_view text, std::string* error) {
  // The depth is checked on the raw text first, so the recursive parser never receives over-deep
  // input.
  if (!nesting_within(text, kMaxJsonDepth)) {
    if (error != nullptr) *error = "imbrication JSON trop profonde";
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

Json parse_body_object(std::string_view body) {
  auto parsed = parse_json(body);
  // An array, a scalar or invalid text all become an empty object.
  if (!parsed || !parsed->is_object()) return Json::object();
  return std::move(*parsed);
}

}  // namespace keldra_gymora::lan
