#pragma once
// How the update transfers present themselves and how long they may take.

#include <chrono>
#include <cstddef>
#include <string_view>

namespace keldra_gymora::update {

inline constexpr std::chrono::seconds kManifestTimeLimit{12};
inline constexpr std::chrono::seconds kDownloadTimeLimit{180};
// A manifest is a few hundred bytes; anything this large is not one and is not kept.
inline constexpr std::size_t kManifestBodyLimit = 256 * 1024;
// The maker's site moves an address once or twice at most; a longer chain is a loop or a trick.
inline constexpr int kMaxRedirects = 5;
inline constexpr std::string_view kUserAgent = "KELDRA-App/2.1";

}  // namespace keldra_gymora::update
