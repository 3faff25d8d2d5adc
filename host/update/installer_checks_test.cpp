/*
 * Table tests for the installer checks. They are written against the platform constants, so the
 * same expectations hold whatever header and extension this build uses. Cases include trimming and
 * length of the digest, name cleaning with path tricks, the size and header rules, the 1 % byte
 * ceiling and whole-length digest comparison.
 */
#include "update/installer_checks.hpp"

#include "platform/installer_format.hpp"
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace keldra_gymora::update {
namespace {

const std::string kExt(platform::kInstallerExtension);
const std::string kHeader(platform::kExecutableHeader);

TEST(InstallerChecks, ExpectedDigestIsTrimmedLowerCasedAndMustHave64Characters) {
  // Also the expected result for an upper-case input, since the digest is lower-cased.
  const std::string hex(64, 'a');
  const struct {
    std::string given;
    std::optional<std::string> kept;
  } cases[] = {
      {"  " + std::string(64, 'A') + "\t\n", hex},
      {hex, hex},
      {std::string(63, 'a'), std::nullopt},
      {" " + std::string(63, 'a') + " ", std::nullopt},
      {std::string(65, 'a'), std::nullopt},
      {std::string(64, 'z'), std::string(64, 'z')},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  // The brackets make surrounding blanks visible in a failure message.
  for (const auto& c : cases) EXPECT_EQ(normalised_digest(c.given), c.kept) << "[" << c.given << "]";
}

TEST(InstallerChecks, FileNameIsOneSafeComponentWithTheInstallerExtension) {
  // Names that clean to nothing usable fall back to this default, extension included.
  const std::string fallback = "keldra-update-setup" + kExt;
  const struct {
    std::string given;
    std::string name;
  } cases[] = {
      {"mise-à-jour", "mise-_-jour" + kExt},
      {"Gymora Setup", "Gymora Setup" + kExt},
      {"setup" + kExt, "setup" + kExt},
      {"SETUP.EXE", platform::kInstallerExtension == ".exe" ? "SETUP.EXE" : "SETUP.EXE" + kExt},
      {"SETUP" + std::string(".RUN"), platform::kInstallerExtension == ".run" ? "SETUP.RUN" : "SETUP.RUN" + kExt},
      {"../../.bashrc", fallback},
      {"/etc/passwd", "_etc_passwd" + kExt},
      {"...", fallback},
      {" . . ", fallback},
      {"", fallback},
      {".cache.", "cache" + kExt},
  };
  // The rows show traversal names falling back to the default, while a slash becomes an underscore
  // and outer dots are dropped.
  for (const auto& c : cases) EXPECT_EQ(installer_file_name(c.given), c.name) << c.given;
}

TEST(InstallerChecks, ShapeNeedsTheHeaderAndAtLeast1024Bytes) {
  // A header that differs from this build's, so the test rejects a real executable of the other
  // kind.
  const std::string other = platform::kExecutableHeader == "MZ" ? "\x7f" "ELF" : "MZ";
  EXPECT_TRUE(installer_shape_valid(1024, kHeader));
  EXPECT_FALSE(installer_shape_valid(1023, kHeader));
  EXPECT_FALSE(installer_shape_valid(800, kHeader));
  EXPECT_FALSE(installer_shape_valid(4096, "#!/bin/sh\n"));
  EXPECT_FALSE(installer_shape_valid(4096, other));
  // A single header byte fails even at 4096 bytes, since shape needs the full header.
  EXPECT_FALSE(installer_shape_valid(4096, kHeader.substr(0, 1)));
  EXPECT_FALSE(installer_shape_valid(0, ""));
}

TEST(InstallerChecks, FirstBytesAreJudgedAsSoonAsTheyDisagreeWithTheHeader) {
  // An empty or partial prefix is accepted, because more bytes may still complete the header.
  EXPECT_TRUE(starts_like_installer(""));
  EXPECT_TRUE(starts_like_installer(kHeader.substr(0, 1)));
  EXPECT_TRUE(starts_like_installer(kHeader + "suite"));
  EXPECT_FALSE(starts_like_installer("#"));
  EXPECT_FALSE(starts_like_installer("<html>"));
}

// Worked values: 52428800 gives 52428800 + 524288 = 52953088, and 1000 gives 1010.
TEST(InstallerChecks, ByteLimitIsTheAnnouncedSizeAndOnePercentElse500MiB) {
  const struct {
    std::optional<std::uint64_t> announced;
    std::uint64_t limit;
  } cases[] = {
      {std::nullopt, 500ull * 1024 * 1024},
      {52428800, 52953088},
      {1000, 1010},
      {1001, 1012},
      {1, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(installer_byte_limit(c.announced), c.limit) << c.announced.value_or(0);
}

TEST(InstallerChecks, DigestMatchesOnlyTheWholeLowerCaseDigest) {
  // A real digest of a file that passes the shape check, computed by the platform hash.
  const std::string digest = platform::sha256_hex(kHeader + std::string(2000, '\0'));
  EXPECT_TRUE(installer_digest_matches(digest, digest));
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An upper-case expected digest with blanks matches once normalised.
  EXPECT_TRUE(installer_digest_matches(digest, *normalised_digest(" " + upper + " ")));
  std::string last_changed = digest;
  // Changing only the final character must fail, so the comparison covers the whole length.
  last_changed.back() = last_changed.back() == '0' ? '1' : '0';
  EXPECT_FALSE(installer_digest_matches(digest, last_changed));
  // A 63-character prefix must not match a 64-character digest.
  EXPECT_FALSE(installer_digest_matches(digest, digest.substr(0, 63)));
}

}  // namespace
}  // namespace keldra_gymora::update
