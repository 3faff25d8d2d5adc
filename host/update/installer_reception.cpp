/*
 * Each body piece passes a fixed chain: the sticky refusal, the stop flag, the byte ceiling, then
 * the header prefix, and only then is it written, hashed, counted and reported to the progress. A
 * piece refused at any step is neither written nor counted. The first refusal is kept and every
 * later call returns false.
 */
#include "update/installer_reception.hpp"

#include "platform/installer_format.hpp"
#include "update/installer_checks.hpp"

namespace keldra_gymora::update {

InstallerReception::InstallerReception(std::ostream& out, std::uint64_t byte_limit, DownloadProgress& progress)
    : out_(out), limit_(byte_limit), progress_(progress) {}

bool InstallerReception::refuse(Refusal why) {
  refusal_ = why;
  return false;
}

bool InstallerReception::receive(std::string_view piece) {
  // A refusal is final: later pieces are dropped without touching the file or the hash.
  if (refusal_ != Refusal::none) return false;
  if (progress_.stop_asked()) return refuse(Refusal::stopped);
  // size_ never exceeds limit_, so the subtraction cannot wrap; a piece that fits exactly is still
  // accepted.
  if (piece.size() > limit_ - size_) return refuse(Refusal::too_large);
  const auto wanted = platform::kExecutableHeader.size();
  // Header bytes are gathered across pieces until the full header length is held, so a header
  // split into 1-byte pieces is judged as it grows.
  if (first_bytes_.size() < wanted) {
    first_bytes_.append(piece.substr(0, wanted - first_bytes_.size()));
    if (!starts_like_installer(first_bytes_)) return refuse(Refusal::not_an_installer);
  }
  out_.write(piece.data(), static_cast<std::streamsize>(piece.size()));
  // A failed write returns before hashing and counting, so the digest and size cover only bytes
  // that were written.
  if (!out_) return refuse(Refusal::write_failed);
  hash_.add(piece);
  size_ += piece.size();
  progress_.received(piece.size());
  return true;
}

bool InstallerReception::shape_valid() const { return installer_shape_valid(size_, first_bytes_); }

}  // namespace keldra_gymora::update
