#pragma once
// The local IPv4 address announced to collaborators.

#include <array>
#include <cstdint>
#include <string>

namespace keldra_gymora::lan {

// False for addresses a collaborator cannot reach: loopback (127.x), 0.0.0.0 and link-local (169.254.x).
bool is_announceable(const std::array<std::uint8_t, 4>& address);

// Asks the system which local address it would use towards common gateways and a public address
// (a UDP socket is connected, nothing is sent); the first announceable one, else "127.0.0.1".
std::string discover_local_address();

}  // namespace keldra_gymora::lan
