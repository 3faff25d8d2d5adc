#pragma once
// The validator of the snapshot answer. It must change whenever the answer can have changed: the
// revision can come back after a restart with other records behind it (it is restored from the
// state file, then raised by the host's first push), so each server start draws a random epoch;
// the answer also holds the session's own account.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::lan {

inline constexpr std::size_t kSnapshotEpochBytes = 8;

// kSnapshotEpochBytes from the system's cryptographic random source, as lower-case hex; nothing if
// the source failed.
std::optional<std::string> new_snapshot_epoch();

// A strong entity tag, quotes included: "{epoch}-{revision}.{build}-{account digest}", where
// `build` counts the writings of the shared text (it moves even where the revision cannot) and
// the digest is taken over the text of the account the answer carries.
std::string snapshot_etag(std::string_view epoch, std::uint64_t revision, std::uint64_t build,
                          std::string_view account_text);

// The same tag marked weak: a gzip answer holds the same data in other bytes.
std::string weak_etag(std::string_view etag);

}  // namespace keldra_gymora::lan
