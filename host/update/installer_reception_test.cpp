/*
 * Drives InstallerReception with in-memory streams and a local DownloadProgress. It checks that
 * data is written and hashed whole and that it stops at the first bad header byte or byte past the
 * limit. It also covers a failing stream and a stop asked during reception, and tests that
 * progress allows one run at a time with cancels that do not outlive their run.
 */
#include "update/installer_reception.hpp"

#include "platform/installer_format.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace keldra_gymora::update {
namespace {

using Refusal = InstallerReception::Refusal;

const std::string kHeader(platform::kExecutableHeader);

// Gives `pieces` in order until one is refused; how many were taken.
std::size_t feed(InstallerReception& reception, const std::vector<std::string>& pieces) {
  // Counts only accepted pieces: the refused piece is not included.
  std::size_t taken = 0;
  while (taken < pieces.size() && reception.receive(pieces[taken])) ++taken;
  return taken;
}

TEST(InstallerReception, AnInstallerInPiecesIsWrittenAndHashedWhole) {
  const std::string installer = kHeader + std::string(3000, 'x') + "fin";
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < installer.size();) {
    // The first 8 pieces are one byte each, then 997-byte pieces carry the rest.
    const std::size_t n = at < 8 ? 1 : 997;  // the header itself split across pieces
    pieces.push_back(installer.substr(at, n));
    at += n;
  }
  std::ostringstream file;
  DownloadProgress progress;
  ASSERT_EQ(progress.begin(installer.size()), DownloadProgress::Start::started);
  // The limit equals the installer size exactly, so the last byte must still be accepted.
  InstallerReception reception(file, installer.size(), progress);
  EXPECT_EQ(feed(reception, pieces), pieces.size());
  EXPECT_EQ(progress.snapshot().received, installer.size());
  EXPECT_EQ(reception.refusal(), Refusal::none);
  EXPECT_EQ(file.str(), installer);
  EXPECT_TRUE(reception.shape_valid());
  EXPECT_EQ(reception.finish_digest(), platform::sha256_hex(installer));
}

// Rows state how many pieces are taken before the refusal and how many bytes reach the file.
TEST(InstallerReception, StopsAtTheFirstPieceThatCannotBeAnInstallerOrGoesPastTheLimit) {
  const std::string body = kHeader + std::string(2000, 'x');
  const struct {
    std::vector<std::string> pieces;
    std::uint64_t limit;
    std::size_t taken;
    Refusal refusal;
    std::size_t written;
  } cases[] = {
      {{"<html>", std::string(5000, 'x')}, 1u << 20, 0, Refusal::not_an_installer, 0},
      {{kHeader.substr(0, 1), "#", std::string(5000, 'x')}, 1u << 20, 1, Refusal::not_an_installer, 1},
      {{body, body, body}, body.size() * 2, 2, Refusal::too_large, body.size() * 2},
      {{body, "y"}, body.size(), 1, Refusal::too_large, body.size()},
  };
  for (const auto& c : cases) {
    std::ostringstream file;
    DownloadProgress progress;
    InstallerReception reception(file, c.limit, progress);
    // Row 2: the first header byte is taken and written, then "#" is refused, leaving 1 byte. Row
    // 3: the third body would pass twice the body size, so two are written.
    EXPECT_EQ(feed(reception, c.pieces), c.taken) << c.pieces.front();
    EXPECT_EQ(reception.refusal(), c.refusal) << c.pieces.front();
    EXPECT_EQ(file.str().size(), c.written) << c.pieces.front();
    // After any refusal even a valid piece is refused.
    EXPECT_FALSE(reception.receive(body)) << "a refused reception takes nothing more";
  }
}

TEST(InstallerReception, AFileThatCannotBeWrittenStopsTheReception) {
  std::ostringstream file;
  // badbit makes the first write fail, which must be reported as write_failed.
  file.setstate(std::ios::badbit);
  DownloadProgress progress;
  InstallerReception reception(file, 1u << 20, progress);
  EXPECT_FALSE(reception.receive(kHeader + "x"));
  EXPECT_EQ(reception.refusal(), Refusal::write_failed);
}

// A cancel and a permanent stop must both refuse the next piece, with no write and no count added.
TEST(InstallerReception, AStopAskedWhileReceivingTakesNothingMore) {
  const std::string piece = kHeader + std::string(2000, 'x');
  const struct {
    std::string what;
    void (*stop)(DownloadProgress&);
  } cases[] = {
      {"cancelled by the page", [](DownloadProgress& p) { p.cancel(); }},
      {"the window closed", [](DownloadProgress& p) { p.stop_for_good(); }},
  };
  for (const auto& c : cases) {
    std::ostringstream file;
    DownloadProgress progress;
    ASSERT_EQ(progress.begin(std::nullopt), DownloadProgress::Start::started);
    InstallerReception reception(file, 1u << 20, progress);
    EXPECT_TRUE(reception.receive(piece)) << c.what;
    c.stop(progress);
    EXPECT_FALSE(reception.receive(piece)) << c.what;
    EXPECT_EQ(reception.refusal(), Refusal::stopped) << c.what;
    // Only the piece received before the stop is in the file.
    EXPECT_EQ(file.str(), piece) << c.what;
    EXPECT_EQ(progress.snapshot().received, piece.size()) << c.what;
  }
}

// Walks one progress object through idle, a run with a cancel, a second run and closing.
TEST(DownloadProgress, OneDownloadAtATimeNoneOnceClosingAndACancelOnlyForTheRunningOne) {
  using Start = DownloadProgress::Start;
  DownloadProgress progress;
  EXPECT_FALSE(progress.cancel()) << "nothing runs";
  EXPECT_FALSE(progress.snapshot().running);

  ASSERT_EQ(progress.begin(5000), Start::started);
  progress.received(1200);
  progress.received(800);
  const auto running = progress.snapshot();
  EXPECT_TRUE(running.running);
  EXPECT_EQ(running.received, 2000u);
  EXPECT_EQ(running.announced, std::optional<std::uint64_t>(5000));
  // A second begin during a run is refused without resetting its count.
  EXPECT_EQ(progress.begin(std::nullopt), Start::already_running);
  EXPECT_TRUE(progress.cancel());
  EXPECT_TRUE(progress.stop_asked());
  progress.end();

  ASSERT_EQ(progress.begin(std::nullopt), Start::started);
  // The second begin cleared the earlier cancel, while the count restarted at zero.
  EXPECT_FALSE(progress.stop_asked()) << "a cancel ends with its download";
  EXPECT_EQ(progress.snapshot().received, 0u);
  progress.stop_for_good();
  EXPECT_TRUE(progress.stop_asked());
  progress.end();
  // end does not clear closing_, so no new run can start.
  EXPECT_EQ(progress.begin(std::nullopt), Start::closing);
}

}  // namespace
}  // namespace keldra_gymora::update
