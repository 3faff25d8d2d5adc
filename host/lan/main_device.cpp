/*
 * Creates and checks the device identifier. The check accepts exactly 32 characters from 0-9 and
 * a-f, so upper-case hex or 31 characters are refused.
 */
#include "lan/main_device.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/platform.hpp"

namespace keldra_gymora::lan {

std::optional<std::string> new_device_identifier() {
  std::array<std::uint8_t, 16> bytes{};
  if (!platform::random_bytes(bytes)) return std::nullopt;
  return platform::to_hex(bytes);
}

bool is_device_identifier(std::string_view text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace keldra_gymora::lan
