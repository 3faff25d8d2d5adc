#include "update/installer_reception.hpp"

#include "platform/installer_format.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace keldra_gymora::update {
namespace {

using Refusal = InstallerReception::Refusal;

const std::string kHeader(platform::kExecutableHeader);

// Gives `pieces` in order until one is refused; how many were taken.
std::size_t feed(InstallerReception& reception, const std::vector<std::string>& pieces) {
  std::size_t taken = 0;
  while (taken < pieces.size() && reception.receive(pieces[taken])) ++taken;
  return taken;
}

TEST(InstallerReception, AnInstallerInPiecesIsWrittenAndHashedWhole) {
  const std::string installer = kHeader + std::string(3000, 'x') + "fin";
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < installer.size();) {
    const std::size_t n = at < 8 ? 1 : 997;  // the header itself split across pieces
    pieces.push_back(installer.substr(at, n));
    at += n;
  }
  std::ostringstream file;
  InstallerReception reception(file, installer.size());
  EXPECT_EQ(feed(reception, pieces), pieces.size());
  EXPECT_EQ(reception.refusal(), Refusal::none);
  EXPECT_EQ(file.str(), installer);
  EXPECT_TRUE(reception.shape_valid());
  EXPECT_EQ(reception.finish_digest(), platform::sha256_hex(installer));
}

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
    InstallerReception reception(file, c.limit);
    EXPECT_EQ(feed(reception, c.pieces), c.taken) << c.pieces.front();
    EXPECT_EQ(reception.refusal(), c.refusal) << c.pieces.front();
    EXPECT_EQ(file.str().size(), c.written) << c.pieces.front();
    EXPECT_FALSE(reception.receive(body)) << "a refused reception takes nothing more";
  }
}

TEST(InstallerReception, AFileThatCannotBeWrittenStopsTheReception) {
  std::ostringstream file;
  file.setstate(std::ios::badbit);
  InstallerReception reception(file, 1u << 20);
  EXPECT_FALSE(reception.receive(kHeader + "x"));
  EXPECT_EQ(reception.refusal(), Refusal::write_failed);
}

}  // namespace
}  // namespace keldra_gymora::update
