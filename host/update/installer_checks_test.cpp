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
  for (const auto& c : cases) EXPECT_EQ(normalised_digest(c.given), c.kept) << "[" << c.given << "]";
}

TEST(InstallerChecks, FileNameIsOneSafeComponentWithTheInstallerExtension) {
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
  for (const auto& c : cases) EXPECT_EQ(installer_file_name(c.given), c.name) << c.given;
}

TEST(InstallerChecks, ShapeNeedsTheHeaderAndAtLeast1024Bytes) {
  const auto file = [](const std::string& head, std::size_t size) { return head + std::string(size - head.size(), 'x'); };
  EXPECT_TRUE(installer_shape_valid(file(kHeader, 1024)));
  EXPECT_FALSE(installer_shape_valid(file(kHeader, 1023)));
  EXPECT_FALSE(installer_shape_valid(file(kHeader, 800)));
  EXPECT_FALSE(installer_shape_valid(file("#!/bin/sh\n", 4096)));
  EXPECT_FALSE(installer_shape_valid(file(platform::kExecutableHeader == "MZ" ? "\x7f" "ELF" : "MZ", 4096)));
  EXPECT_FALSE(installer_shape_valid(""));
}

TEST(InstallerChecks, DigestMatchesOnlyTheWholeLowerCaseDigest) {
  const std::string bytes = kHeader + std::string(2000, '\0');
  const std::string digest = platform::sha256_hex(bytes);
  EXPECT_TRUE(installer_digest_matches(bytes, digest));
  std::string upper = digest;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(installer_digest_matches(bytes, *normalised_digest(" " + upper + " ")));
  std::string last_changed = digest;
  last_changed.back() = last_changed.back() == '0' ? '1' : '0';
  EXPECT_FALSE(installer_digest_matches(bytes, last_changed));
  EXPECT_FALSE(installer_digest_matches(bytes + "x", digest));
  EXPECT_FALSE(installer_digest_matches(bytes, digest.substr(0, 63)));
}

}  // namespace
}  // namespace keldra_gymora::update
