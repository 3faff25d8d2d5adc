/*
 * Pure rules for the window's loopback server. route_of names what a method and path ask for, and
 * addressed_to_window checks the Host and Origin. header_value, cookie_value and declared_length
 * pull credentials and the body length out of the raw head. may_take combines these with the
 * window's keys to admit or refuse a request, and two builders write the Set-Cookie values a
 * launch answers with.
 */
#include "shell/browser_routes.hpp"

#include "lan/text.hpp"
#include "platform/platform.hpp"
#include "shell/browser_launch.hpp"

#include <limits>

namespace keldra_gymora {
namespace {

// An empty expected secret refuses whatever is given, so a key left unset opens nothing.
bool matches_secret(std::string_view given, std::string_view expected) {
  return !expected.empty() && platform::constant_time_equal(given, expected);
}

}  // namespace

// Each host path takes exactly one method. Every other path is a bundle file for GET or HEAD, and
// any other method is wrong_method. Paths are compared whole, so "/_keldra/pont/x" falls to the
// bundle.
WindowRoute route_of(std::string_view method, std::string_view path) {
  if (path == kLaunchPath) return method == "GET" ? WindowRoute::launch : WindowRoute::wrong_method;
  if (path == kBridgePath) return method == "POST" ? WindowRoute::bridge_call : WindowRoute::wrong_method;
  if (path == kKeepAlivePath) return method == "GET" ? WindowRoute::keep_alive : WindowRoute::wrong_method;
  if (path == kAnotherWindowPath) return method == "POST" ? WindowRoute::another_window : WindowRoute::wrong_method;
  return method == "GET" || method == "HEAD" ? WindowRoute::bundle_file : WindowRoute::wrong_method;
}

bool addressed_to_window(const std::optional<std::string>& host, const std::optional<std::string>& origin,
                         std::uint16_t port) {
  const std::string origin_text = window_origin(port);
  const std::string_view authority = std::string_view(origin_text).substr(std::string_view("http://").size());
  // A missing Host is refused, but a missing Origin is accepted, since browsers leave it out of
  // plain GETs.
  if (!host || *host != authority) return false;
  return !origin || *origin == origin_text;
}

std::optional<std::string> header_value(std::string_view head, std::string_view name) {
  const std::string wanted = lan::ascii_lowercase(name);
  // The search starts at the first newline, so the request line itself is never taken for a
  // header.
  std::size_t start = head.find('\n');
  while (start != std::string_view::npos && start < head.size()) {
    const std::size_t end = head.find('\n', start + 1);
    // Each line runs from just after one '\n' to the next, or to the end of the head when there is
    // none. The '\r' left at its end is removed by the trims below.
    const std::string_view line = head.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    const auto colon = line.find(':');
    // The name matches without regard to case and surrounding spaces, and the first matching line
    // wins.
    if (colon != std::string_view::npos && lan::ascii_lowercase(lan::trim(line.substr(0, colon))) == wanted) {
      return lan::trim(line.substr(colon + 1));
    }
    start = end;
  }
  return std::nullopt;
}

// Pairs are split on ';' and trimmed. A pair without '=' is skipped, names match exactly and
// case-sensitively, and the first match wins. Example: "a=1; keldra-session=abc ;b=2" gives "abc".
std::optional<std::string> cookie_value(std::string_view cookies, std::string_view name) {
  while (!cookies.empty()) {
    const auto semicolon = cookies.find(';');
    const std::string pair = lan::trim(cookies.substr(0, semicolon));
    const auto equals = pair.find('=');
    if (equals != std::string::npos && lan::trim(std::string_view(pair).substr(0, equals)) == name) {
      return lan::trim(std::string_view(pair).substr(equals + 1));
    }
    if (semicolon == std::string_view::npos) break;
    cookies.remove_prefix(semicolon + 1);
  }
  return std::nullopt;
}

std::optional<std::size_t> declared_length(const std::optional<std::string>& content_length) {
  // No Content-Length means a body of zero bytes. A header present but empty, or holding any
  // non-digit (a sign, an exponent), gives nothing.
  if (!content_length) return 0;
  if (content_length->empty()) return std::nullopt;
  std::size_t n = 0;
  for (const char c : *content_length) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::size_t>(c - '0');
    // The number n*10+digit stays within size_t exactly when n ≤ (max−digit)/10, so an over-long
    // number is refused before it wraps.
    if (n > (std::numeric_limits<std::size_t>::max() - digit) / 10) return std::nullopt;
    n = n * 10 + digit;
  }
  return n;
}

bool may_take(WindowRoute route, const RequestCredentials& request, const WindowKeys& keys, std::uint16_t port) {
  // The Host and Origin are checked first for every route, launch and bundle files included.
  if (!addressed_to_window(request.host, request.origin, port)) return false;
  switch (route) {
    case WindowRoute::bridge_call:
    case WindowRoute::keep_alive:
      // The bridge and keep-alive accept only the session cookie. A bearer token alone does not
      // open them.
      if (!request.cookies) return false;
      if (const auto session = cookie_value(*request.cookies, kSessionCookie)) return matches_secret(*session, keys.session);
      return false;
    case WindowRoute::another_window:
      // Another start must bring the instance token as its bearer token. The session cookie alone
      // does not open this route.
      return matches_secret(request.bearer_token, keys.instance);
    case WindowRoute::launch:
    case WindowRoute::bundle_file:
    case WindowRoute::wrong_method:
      // These pass here. The launch token itself is checked by the server against its pending
      // tokens.
      return true;
  }
  // Reached only by an enum value outside the listed ones, which is refused.
  return false;
}

std::string session_cookie_header(std::string_view session) {
  // HttpOnly keeps the session away from page scripts, and SameSite=Strict keeps it off requests
  // started by other sites.
  return std::string(kSessionCookie) + "=" + std::string(session) + "; Path=/; HttpOnly; SameSite=Strict";
}

std::string window_cookie_header(std::string_view system_label) {
  // Without HttpOnly, so the page's own script can read which system it runs on.
  return std::string(kWindowCookie) + "=" + std::string(system_label) + "; Path=/; SameSite=Strict";
}

}  // namespace keldra_gymora
