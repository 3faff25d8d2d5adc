/*
 * Unit tests for the platform layer: SHA-256 hex digests, equal-length comparison, random bytes,
 * the documents and local data folders, owner-only private folders, and starting a detached
 * program. The PlatformFolders fixture points HOME and XDG_CONFIG_HOME at a temporary folder named
 * after the process and unsets XDG_DATA_HOME, so each folder test starts from the same known
 * environment. TearDown puts the saved variables back and deletes that folder.
 */
#include "platform/platform.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace keldra_gymora::platform {
namespace {

TEST(Platform, Sha256OfKnownText) {
  // The second expectation covers empty input, where there are no bytes to feed to the hash before
  // it is finished.
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Platform, ConstantTimeEqual) {
  EXPECT_TRUE(constant_time_equal("abcd", "abcd"));
  EXPECT_FALSE(constant_time_equal("abcd", "abce"));
  // A length mismatch is unequal even when one text is a prefix of the other.
  EXPECT_FALSE(constant_time_equal("abc", "abcd"));
  EXPECT_TRUE(constant_time_equal("", ""));
}

TEST(Platform, RandomBytesDiffer) {
  std::array<std::uint8_t, 32> a{}, b{};
  ASSERT_TRUE(random_bytes(a));
  ASSERT_TRUE(random_bytes(b));
  // Two independent 32-byte draws should not match, and each is written as two hex digits per
  // byte, so 64 characters.
  EXPECT_NE(to_hex(a), to_hex(b));
  EXPECT_EQ(to_hex(a).size(), 64u);
}

class PlatformFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      // An unset variable is kept as nullopt rather than as an empty string, so TearDown can unset
      // it again instead of setting it to "".
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    // The process id in the name keeps test processes that run at the same time from sharing or
    // deleting each other's folder.
    tmp_ = std::filesystem::temp_directory_path() / ("keldra-platform-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp_ / "cfg");
    ::setenv("HOME", tmp_.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (tmp_ / "cfg").c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (const auto& [name, v] : saved_) {
      if (v) ::setenv(name, v->c_str(), 1); else ::unsetenv(name);
    }
    std::filesystem::remove_all(tmp_);
  }
  std::filesystem::path tmp_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(PlatformFolders, DocumentsDefaultsToHomeDocuments) {
  EXPECT_EQ(documents_folder(), tmp_ / "Documents");
}

TEST_F(PlatformFolders, DocumentsFollowsTheXdgUserDirsFile) {
  // The file has a comment line first and uses "$HOME" in the value, so the expected result shows
  // that comments are skipped and $HOME is replaced with the fixture's HOME.
  std::ofstream(tmp_ / "cfg" / "user-dirs.dirs") << "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n";
  EXPECT_EQ(documents_folder(), tmp_ / "Mes documents");
}

TEST_F(PlatformFolders, WithoutHomeThereIsNoDocumentsFolder) {
  ::unsetenv("HOME");
  // With HOME unset, neither folder can be derived, so both come back empty.
  EXPECT_EQ(documents_folder(), std::nullopt);
  EXPECT_EQ(local_data_folder(), std::nullopt);
}

TEST_F(PlatformFolders, LocalDataPrefersXdgDataHome) {
  // SetUp unsets XDG_DATA_HOME, so the first lookup falls back to HOME/.local/share; once the
  // variable is set, its value is used as is.
  EXPECT_EQ(local_data_folder(), tmp_ / ".local" / "share");
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(local_data_folder(), std::filesystem::path("/srv/data"));
}

TEST_F(PlatformFolders, PrivateFolderChainIsOwnerOnly) {
  namespace fs = std::filesystem;
  const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
  fs::permissions(tmp_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // The parent's mode is recorded so the test can show that making a chain of folders inside it
  // leaves the parent's own permissions alone.
  const auto parent_mode = mode(tmp_);
  ASSERT_TRUE(make_private_folder(tmp_ / "KELDRA" / "com.keldra.gymora"));
  EXPECT_EQ(mode(tmp_), parent_mode);
  EXPECT_EQ(mode(tmp_ / "KELDRA"), fs::perms::owner_all);
  EXPECT_EQ(mode(tmp_ / "KELDRA" / "com.keldra.gymora"), fs::perms::owner_all);

  fs::create_directories(tmp_ / "ancien");
  fs::permissions(tmp_ / "ancien", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read |
                                       fs::perms::group_exec | fs::perms::others_exec);
  // A folder that already exists with group and other read access is tightened to owner-only, not
  // just accepted.
  ASSERT_TRUE(make_private_folder(tmp_ / "ancien"));
  EXPECT_EQ(mode(tmp_ / "ancien"), fs::perms::owner_all);

  std::ofstream(tmp_ / "fichier") << "x";
  // A path that already names a regular file is refused rather than turned into a folder.
  EXPECT_FALSE(make_private_folder(tmp_ / "fichier"));
}

TEST(Platform, StartDetachedReportsAMissingProgram) {
  // A missing program comes back as an error text, while a bare program name that can start gives
  // no error.
  EXPECT_TRUE(start_detached({"/nonexistent/keldra-program"}).has_value());
  EXPECT_FALSE(start_detached({"true"}).has_value());
}

}  // namespace
}  // namespace keldra_gymora::platform
