#include "lan/host_check.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::lan {
namespace {

TEST(HostCheck, OnlyTheServersOwnNamesPass) {
  // Only the LAN addresses and the port are given here. The loopback names in the cases pass
  // without being listed.
  const OwnAddresses own{{"192.168.1.20", "10.0.0.7"}, 47820};
  struct Case {
    std::optional<std::string> host;
    std::optional<std::string> origin;
    bool allowed;
  };
  // A request with neither header carries no sign of another site, so it is allowed.
  const Case cases[] = {
      {std::nullopt, std::nullopt, true},
      {"192.168.1.20:47820", std::nullopt, true},
      {"192.168.1.20", std::nullopt, true},
      {"10.0.0.7:47820", "http://10.0.0.7:47820", true},
      {"127.0.0.1:47820", "http://127.0.0.1:47820", true},
      {"localhost:47820", "http://localhost:47820", true},
      {"LocalHost", "http://LOCALHOST", true},
      {std::nullopt, "http://192.168.1.20:47820", true},
      {"192.168.1.20:47820", "http://192.168.1.20", true},
      // A rebound name, with or without the port, in either header.
      {"evil.example:47820", std::nullopt, false},
      {"evil.example", "http://evil.example", false},
      {"192.168.1.20:47820", "http://evil.example:47820", false},
      {std::nullopt, "http://evil.example", false},
      // Names that only resemble the server's.
      {"192.168.1.2", std::nullopt, false},
      {"192.168.1.200", std::nullopt, false},
      {"192.168.1.20.evil.example", std::nullopt, false},
      {"localhost.", std::nullopt, false},
      {"127.0.0.2", std::nullopt, false},
      {"[::1]:47820", std::nullopt, false},
      {"", std::nullopt, false},
      {"192.168.1.20, evil.example", std::nullopt, false},
      // Another port is another site, as is another scheme or an opaque origin.
      {"192.168.1.20:8080", std::nullopt, false},
      {"192.168.1.20:", std::nullopt, false},
      {"192.168.1.20:047820", std::nullopt, false},
      {"192.168.1.20:47820", "http://192.168.1.20:3000", false},
      {"192.168.1.20:47820", "https://192.168.1.20:47820", false},
      {"192.168.1.20:47820", "null", false},
      {"192.168.1.20:47820", "", false},
      {"192.168.1.20:47820", "http://192.168.1.20:47820/", false},
  };
  for (const Case& c : cases) {
    // value_or labels each absent header in the trace, so failing cases can be told apart.
    SCOPED_TRACE(c.host.value_or("(no Host)") + " | " + c.origin.value_or("(no Origin)"));
    EXPECT_EQ(addressed_to_this_server(c.host, c.origin, own), c.allowed);
  }
}

}  // namespace
}  // namespace keldra_gymora::lan
