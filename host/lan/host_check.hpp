#pragma once
// Whether a request was meant for this server. A page of another site whose name was rebound to
// this device's address reaches the server with that site's name in its Host and Origin headers:
// such requests are refused, so that no other site can read or change the shared data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keldra_gymora::lan {

// The names under which the server is reached: the connection's own address, the address announced
// to collaborators; the loopback names are always among them. `port` is the listening port.
struct OwnAddresses {
  std::vector<std::string> addresses;
  std::uint16_t port = 0;
};

// True when the Host (if sent) names one of the server's addresses, "127.0.0.1" or "localhost",
// with or without the server's port, and the Origin (if sent) is "http://" and such a name.
bool addressed_to_this_server(const std::optional<std::string>& host, const std::optional<std::string>& origin,
                              const OwnAddresses& own);

}  // namespace keldra_gymora::lan
