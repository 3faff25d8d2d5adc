/*
 * Finds the address to announce by connecting an unsent UDP socket to each probe target in turn,
 * then reading the local endpoint the system picked. The first announceable IPv4 address wins; if
 * every probe fails or gives an unannounceable address, loopback is returned.
 */
#include "lan/local_address.hpp"

#include <string_view>

#include <asio.hpp>

namespace keldra_gymora::lan {
namespace {

constexpr std::string_view kProbeTargets[] = {"192.168.1.1",  "192.168.0.1", "192.168.137.1", "192.168.43.1",
                                              "10.0.0.1",     "172.16.0.1",  "8.8.8.8"};
constexpr std::uint16_t kProbePort = 80;

}  // namespace

bool is_announceable(const std::array<std::uint8_t, 4>& a) {
  if (a[0] == 127) return false;
  if (a[0] == 0 && a[1] == 0 && a[2] == 0 && a[3] == 0) return false;
  if (a[0] == 169 && a[1] == 254) return false;
  return true;
}

std::string discover_local_address() {
  asio::io_context io;
  // The order sets the preference: common private gateways come first, and the public address
  // comes last.
  for (const auto target : kProbeTargets) {
    asio::error_code ec;
    asio::ip::udp::socket socket(io);
    socket.open(asio::ip::udp::v4(), ec);
    if (!ec) socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4::any(), 0), ec);
    if (!ec) {
      const auto address = asio::ip::make_address_v4(target, ec);
      if (!ec) socket.connect(asio::ip::udp::endpoint(address, kProbePort), ec);
    }
    // Any failure while opening, binding, parsing or connecting skips this target rather than
    // ending the search.
    const auto local = ec ? asio::ip::udp::endpoint() : socket.local_endpoint(ec);
    if (ec || !local.address().is_v4()) continue;
    const auto v4 = local.address().to_v4();
    if (is_announceable(v4.to_bytes())) return v4.to_string();
  }
  return "127.0.0.1";
}

}  // namespace keldra_gymora::lan
