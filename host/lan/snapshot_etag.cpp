/*
 * Builds the entity tag of the snapshot answer from a random epoch, the revision, the build count
 * of the shared text and a short digest of the account text, plus the weak form used for gzip
 * bodies.
 */
#include "lan/snapshot_etag.hpp"

#include <array>

#include "platform/platform.hpp"

namespace keldra_gymora::lan {
namespace {

constexpr std::size_t kAccountDigestHexChars = 16;

}  // namespace

std::optional<std::string> new_snapshot_epoch() {
  std::array<std::uint8_t, kSnapshotEpochBytes> bytes{};
  if (!platform::random_bytes(bytes)) return std::nullopt;
  return platform::to_hex(bytes);
}

std::string snapshot_etag(std::string_view epoch, std::uint64_t revision, std::uint64_t build,
                          std::string_view account_text) {
  std::string tag = "\"";
  tag += epoch;
  tag += '-';
  tag += std::to_string(revision);
  tag += '.';
  tag += std::to_string(build);
  tag += '-';
  // Only 16 hex characters (64 bits) of the SHA-256 are kept. Example: revision 7, build 3 gives
  // "<epoch>-7.3-<16 hex>" in quotes.
  tag += platform::sha256_hex(account_text).substr(0, kAccountDigestHexChars);
  tag += '"';
  return tag;
}

std::string weak_etag(std::string_view etag) { return "W/" + std::string(etag); }

}  // namespace keldra_gymora::lan
