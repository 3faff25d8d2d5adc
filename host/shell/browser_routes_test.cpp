/*
 * Table tests for each rule in browser_routes: routing by method and path, the exact Host and
 * Origin, header, cookie and length parsing, the credentials each route asks for, and the exact
 * Set-Cookie texts. Every case prints its inputs when it fails, so a broken rule names the request
 * it broke on.
 */
#include "shell/browser_routes.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora {
namespace {

// All hosts and origins in these cases are built on this port, so a different port stands for a
// request to another server.
constexpr std::uint16_t kPort = 47829;
// Session key first, instance token second, matching WindowKeys' field order. The two differ, so a
// case can show that one does not open the other's routes.
const WindowKeys kKeys{"s3ss10n", "1nstance"};

TEST(BrowserRoutes, AddressesAreRoutedByMethodAndPath) {
  struct Case {
    const char* method;
    const char* path;
    WindowRoute route;
  };
  // Host paths refuse the method they do not take, while any unknown path is a bundle file for GET
  // and HEAD alone.
  for (const auto& c : {Case{"GET", "/_keldra/ouvrir", WindowRoute::launch},
                        Case{"POST", "/_keldra/ouvrir", WindowRoute::wrong_method},
                        Case{"POST", "/_keldra/pont", WindowRoute::bridge_call},
                        Case{"GET", "/_keldra/pont", WindowRoute::wrong_method},
                        Case{"GET", "/_keldra/vie", WindowRoute::keep_alive},
                        Case{"POST", "/_keldra/fenetre", WindowRoute::another_window},
                        Case{"GET", "/assets/index.js", WindowRoute::bundle_file},
                        Case{"HEAD", "/", WindowRoute::bundle_file},
                        Case{"POST", "/", WindowRoute::wrong_method},
                        Case{"DELETE", "/rejoindre-equipe", WindowRoute::wrong_method}}) {
    EXPECT_EQ(route_of(c.method, c.path), c.route) << c.method << ' ' << c.path;
  }
}

TEST(BrowserRoutes, OnlyTheWindowsExactHostAndOriginAreAddressedToIt) {
  struct Case {
    std::optional<std::string> host;
    std::optional<std::string> origin;
    bool addressed;
  };
  // Refused here: no Host, a Host without its port or with another port, a name instead of the
  // address, a doubled Host, a "null" Origin, another origin and one with a trailing slash. Only
  // an exact match passes.
  for (const auto& c : {Case{"127.0.0.1:47829", std::nullopt, true},
                        Case{"127.0.0.1:47829", "http://127.0.0.1:47829", true},
                        Case{std::nullopt, std::nullopt, false},
                        Case{"127.0.0.1", std::nullopt, false},
                        Case{"localhost:47829", std::nullopt, false},
                        Case{"127.0.0.1:47820", std::nullopt, false},
                        Case{"evil.example:47829", std::nullopt, false},
                        Case{"127.0.0.1:47829, 127.0.0.1:47829", std::nullopt, false},
                        Case{"127.0.0.1:47829", "null", false},
                        Case{"127.0.0.1:47829", "https://evil.example", false},
                        Case{"127.0.0.1:47829", "http://localhost:47829", false},
                        Case{"127.0.0.1:47829", "http://127.0.0.1:47829/", false}}) {
    EXPECT_EQ(addressed_to_window(c.host, c.origin, kPort), c.addressed)
        << c.host.value_or("(none)") << " / " << c.origin.value_or("(none)");
  }
}

TEST(BrowserRoutes, HeadersAndCookiesAreFoundByName) {
  // The head mixes header name case, ends lines with "\r\n" and leaves its last line unterminated,
  // which is how the server hands over a head cut before its blank line.
  const std::string head =
      "POST /_keldra/pont HTTP/1.1\r\nHost: 127.0.0.1:47829\r\ncOOkie: a=1; keldra-session=abc ;b=2\r\n"
      "Content-Length: 12";
  // The trailing '\r' and the spaces around the value are trimmed, but the spaces inside the
  // cookie list are kept for cookie_value.
  EXPECT_EQ(header_value(head, "cookie"), "a=1; keldra-session=abc ;b=2");
  EXPECT_EQ(header_value(head, "Content-Length"), "12");
  EXPECT_EQ(header_value(head, "origin"), std::nullopt);
  // A name equal to the request line still finds nothing, since the first line is never searched.
  EXPECT_EQ(header_value("POST /x HTTP/1.1", "post /x http/1.1"), std::nullopt);

  EXPECT_EQ(cookie_value("a=1; keldra-session=abc ;b=2", "keldra-session"), "abc");
  // A cookie whose name merely ends with the wanted one does not match.
  EXPECT_EQ(cookie_value("xkeldra-session=abc", "keldra-session"), std::nullopt);
  EXPECT_EQ(cookie_value("", "keldra-session"), std::nullopt);

  EXPECT_EQ(declared_length(std::nullopt), 0u);
  // A value just over four binary megabytes parses plainly. Deciding whether it is too big is the
  // server's task.
  EXPECT_EQ(declared_length("4194305"), 4194305u);
  // An empty value, a sign, an exponent and a number beyond size_t are each refused rather than
  // read in part.
  for (const char* bad : {"", "-1", "+3", "1e3", "99999999999999999999999"}) EXPECT_EQ(declared_length(bad), std::nullopt) << bad;
}

TEST(BrowserRoutes, BridgeAndKeepAliveNeedTheSessionCookieAnotherWindowTheInstanceToken) {
  const std::optional<std::string> host = "127.0.0.1:47829";
  struct Case {
    WindowRoute route;
    RequestCredentials request;
    bool allowed;
  };
  for (const auto& c : {
           // Refused below: no cookie, a shortened or empty session value, a session under another
           // cookie name, the session given as a bearer token, a foreign Origin or Host. For
           // another_window, the session cookie and the session value as token are both refused.
           Case{WindowRoute::bridge_call, {host, std::nullopt, "keldra-session=s3ss10n", ""}, true},
           Case{WindowRoute::keep_alive, {host, "http://127.0.0.1:47829", "keldra-session=s3ss10n", ""}, true},
           Case{WindowRoute::bridge_call, {host, std::nullopt, std::nullopt, ""}, false},
           Case{WindowRoute::bridge_call, {host, std::nullopt, "keldra-session=s3ss10", ""}, false},
           Case{WindowRoute::bridge_call, {host, std::nullopt, "keldra-session=", ""}, false},
           Case{WindowRoute::bridge_call, {host, std::nullopt, "other=s3ss10n", ""}, false},
           Case{WindowRoute::bridge_call, {host, std::nullopt, "", "s3ss10n"}, false},
           Case{WindowRoute::bridge_call, {host, "https://evil.example", "keldra-session=s3ss10n", ""}, false},
           Case{WindowRoute::keep_alive, {"localhost:47829", std::nullopt, "keldra-session=s3ss10n", ""}, false},
           Case{WindowRoute::another_window, {host, std::nullopt, std::nullopt, "1nstance"}, true},
           Case{WindowRoute::another_window, {host, std::nullopt, "keldra-session=s3ss10n", ""}, false},
           Case{WindowRoute::another_window, {host, std::nullopt, std::nullopt, "s3ss10n"}, false},
           Case{WindowRoute::bundle_file, {host, std::nullopt, std::nullopt, ""}, true},
           Case{WindowRoute::bundle_file, {"evil.example", std::nullopt, std::nullopt, ""}, false},
           Case{WindowRoute::launch, {host, std::nullopt, std::nullopt, ""}, true},
       }) {
    // The route is printed as its integer value, since WindowRoute has no output operator.
    EXPECT_EQ(may_take(c.route, c.request, kKeys, kPort), c.allowed)
        << static_cast<int>(c.route) << ' ' << c.request.cookies.value_or("(no cookie)") << ' '
        << c.request.bearer_token << ' ' << c.request.origin.value_or("(no origin)");
  }
}

TEST(BrowserRoutes, TheSessionCookieIsHiddenFromScriptsAndOtherSites) {
  // Exact texts, so any change to the cookie attributes shows here.
  EXPECT_EQ(session_cookie_header("abc"), "keldra-session=abc; Path=/; HttpOnly; SameSite=Strict");
  EXPECT_EQ(window_cookie_header("windows"), "keldra-fenetre=windows; Path=/; SameSite=Strict");
}

}  // namespace
}  // namespace keldra_gymora
