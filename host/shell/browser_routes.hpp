#pragma once
// What the browser window's loopback server answers, and to whom: pure rules over a request's
// method, path and headers. The host's own addresses sit under one prefix no page of the bundle uses.
//
// Only the browser the host started may call the bridge. It gets a one-time launch token on its
// command line, which the launch address trades for the session cookie (HttpOnly, SameSite=Strict);
// every bridge call and keep-alive then needs that cookie, the window's exact Host, and its Origin
// when one is sent. Another start of the program proves it belongs to the same user by the instance
// token, a file of the private data folder, to ask for one more window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora {

inline constexpr std::string_view kLaunchPath = "/_keldra/ouvrir";
inline constexpr std::string_view kLaunchParameter = "jeton";
inline constexpr std::string_view kBridgePath = "/_keldra/pont";
inline constexpr std::string_view kKeepAlivePath = "/_keldra/vie";
inline constexpr std::string_view kAnotherWindowPath = "/_keldra/fenetre";
inline constexpr std::string_view kSessionCookie = "keldra-session";
// Readable by the page (not HttpOnly): tells it that it runs in the browser window, and on what system.
inline constexpr std::string_view kWindowCookie = "keldra-fenetre";

enum class WindowRoute { launch, bridge_call, keep_alive, another_window, bundle_file, wrong_method };

WindowRoute route_of(std::string_view method, std::string_view path);

// Host is exactly "127.0.0.1:{port}", and Origin, when sent, exactly "http://127.0.0.1:{port}".
bool addressed_to_window(const std::optional<std::string>& host, const std::optional<std::string>& origin,
                         std::uint16_t port);

// The value of the first header `name` (any case) in a request head; nothing when absent.
std::optional<std::string> header_value(std::string_view head, std::string_view name);

// The value of cookie `name` in a Cookie header; nothing when absent.
std::optional<std::string> cookie_value(std::string_view cookies, std::string_view name);

// The declared body length; nothing when it is not a plain decimal number.
std::optional<std::size_t> declared_length(const std::optional<std::string>& content_length);

struct WindowKeys {
  std::string session;   // the cookie's value
  std::string instance;  // the instance token
};

struct RequestCredentials {
  std::optional<std::string> host;
  std::optional<std::string> origin;
  std::optional<std::string> cookies;  // the Cookie header
  std::string bearer_token;
};

// Whether a request may take `route`; the launch route's own token is checked against the pending ones.
bool may_take(WindowRoute route, const RequestCredentials& request, const WindowKeys& keys, std::uint16_t port);

// The answer's Set-Cookie headers for a launch: the session cookie and the window mark.
std::string session_cookie_header(std::string_view session);
std::string window_cookie_header(std::string_view system_label);

}  // namespace keldra_gymora
