#pragma once
// An installer written to its file while it arrives: hashed on the way, and stopped as soon as its
// first bytes are not an executable's or it grows past its limit, so nothing unchecked piles up. Each
// piece is counted in the download's progress, and a stop asked there ends the reception.

#include "platform/platform.hpp"
#include "update/download_progress.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace keldra_gymora::update {

class InstallerReception {
 public:
  enum class Refusal { none, not_an_installer, too_large, write_failed, stopped };

  InstallerReception(std::ostream& out, std::uint64_t byte_limit, DownloadProgress& progress);

  // One piece of the body, in order; false once the reception is refused (the transfer must stop).
  bool receive(std::string_view piece);

  Refusal refusal() const { return refusal_; }
  // Once everything was received: long enough and with the executable header.
  bool shape_valid() const;
  // Once everything was received: the SHA-256 of every byte, 64 lower-case hexadecimal digits.
  std::string finish_digest() { return hash_.finish_hex(); }

 private:
  bool refuse(Refusal why);

  std::ostream& out_;
  std::uint64_t limit_;
  DownloadProgress& progress_;
  std::uint64_t size_ = 0;
  std::string first_bytes_;
  platform::Sha256Stream hash_;
  Refusal refusal_ = Refusal::none;
};

}  // namespace keldra_gymora::update
