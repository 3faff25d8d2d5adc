/*
 * Resolves a redirect target against the address that answered, as relative web addresses are
 * resolved. Both texts are split into scheme, authority, path and query, and the fragment is
 * dropped. The target takes each part from the reference or from the base, depending on which
 * parts the reference has. Dot segments are then removed, and the result is rebuilt with a
 * lower-case scheme. A part that is absent stays distinct from an empty one, so a bare "?" or "//"
 * is kept.
 */
#include "platform/https_location.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

namespace keldra_gymora::platform {
namespace {

// The parts of an address; a part that is absent is nothing, which differs from one that is empty.
struct Address {
  std::optional<std::string_view> scheme;
  std::optional<std::string_view> authority;
  std::string_view path;
  std::optional<std::string_view> query;
};

bool is_scheme(std::string_view text) {
  if (text.empty() || std::isalpha(static_cast<unsigned char>(text.front())) == 0) return false;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

Address split(std::string_view text) {
  Address out;
  text = text.substr(0, text.find('#'));
  // A colon ends a scheme only before any "/" or "?" and after valid scheme characters, so "a/b:c"
  // stays a path.
  if (const auto colon = text.find(':'); colon != std::string_view::npos && colon < text.find_first_of("/?") &&
                                         is_scheme(text.substr(0, colon))) {
    out.scheme = text.substr(0, colon);
    text.remove_prefix(colon + 1);
  }
  if (text.starts_with("//")) {
    text.remove_prefix(2);
    // The authority runs to the next "/" or "?", or the end; "//h:1/p?q" gives "h:1".
    const auto end = std::min(text.find_first_of("/?"), text.size());
    out.authority = text.substr(0, end);
    text.remove_prefix(end);
  }
  const auto question = text.find('?');
  if (question != std::string_view::npos) {
    out.query = text.substr(question + 1);
    text = text.substr(0, question);
  }
  out.path = text;
  return out;
}

// "/a/b/../c/./d" -> "/a/c/d"
std::string without_dot_segments(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    // Leading "../" and "./" are simply dropped.
    if (path.starts_with("../")) {
      path.remove_prefix(3);
    } else if (path.starts_with("./") || path.starts_with("/./")) {
      path.remove_prefix(2);
    } else if (path == "/.") {
      path = "/";
    } else if (path.starts_with("/../") || path == "/..") {
      // Exactly "/.." leaves "/"; otherwise the slash of "/../x" stays, leaving "/x".
      path = path.size() == 3 ? std::string_view("/") : path.substr(3);
      const auto last = out.rfind('/');
      out.erase(last == std::string::npos ? 0 : last);
    } else if (path == "." || path == "..") {
      path = {};
    } else {
      // Searching from 1 keeps a leading slash inside the segment moved to the output.
      const auto next = path.find('/', 1);
      const auto segment = path.substr(0, next);
      out.append(segment);
      path.remove_prefix(segment.size());
    }
  }
  return out;
}

std::string merged(const Address& base, std::string_view path) {
  if (base.authority && base.path.empty()) return "/" + std::string(path);
  const auto slash = base.path.rfind('/');
  // Keeps the base path up to its last slash: "/a/b" with "c" gives "/a/c"; with no slash only the
  // reference remains.
  return std::string(base.path.substr(0, slash == std::string_view::npos ? 0 : slash + 1)) + std::string(path);
}

}  // namespace

std::string resolved_location(std::string_view base_text, std::string_view location) {
  const Address base = split(base_text);
  const Address reference = split(location);
  Address target;
  std::string path;
  if (reference.scheme) {
    target = reference;
    // A reference with its own scheme replaces everything.
    path = without_dot_segments(reference.path);
  } else if (reference.authority) {
    target = reference;
    // "//host/path" keeps only the base's scheme.
    target.scheme = base.scheme;
    path = without_dot_segments(reference.path);
  } else {
    target = base;
    if (reference.path.empty()) {
      path = std::string(base.path);
      // An empty path keeps the base path; the query is replaced only when the reference has one,
      // so "#f" alone keeps the base query.
      if (reference.query) target.query = reference.query;
    } else {
      path = without_dot_segments(reference.path.starts_with('/') ? std::string(reference.path)
                                                                  : merged(base, reference.path));
      // The reference's query replaces the base's, and is absent when the reference has none.
      target.query = reference.query;
    }
  }
  std::string out;
  // Schemes are case-insensitive; the allow-lists compare the lower-case form.
  if (target.scheme) {
    for (const char c : *target.scheme) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    out.append(":");
  }
  // An empty authority still writes "//".
  if (target.authority) out.append("//").append(*target.authority);
  out.append(path);
  if (target.query) out.append("?").append(*target.query);
  return out;
}

}  // namespace keldra_gymora::platform
