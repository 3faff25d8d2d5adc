/*
 * Exercises the backup functions over a scratch folder used as base. The tests cover which names
 * pass the pattern, that a write lands in the backup folder and never replaces, and that listing
 * and deleting touch only plain files with a backup name. They also check that a backup folder
 * replaced by a link is not read, emptied or written.
 */
#include "files/automatic_backups.hpp"

#include "tests/scratch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace keldra_gymora::files {
namespace {

using testing::ScratchFolder;

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file in binary so contents compare byte for byte.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::filesystem::path& path, const std::string& text) {
  // Creates the parent folders first, so fixtures can be placed in the backup folder before any
  // write has created it.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> listed(const std::filesystem::path& base) {
  const Outcome outcome = list_automatic_backups(base);
  EXPECT_TRUE(outcome.ok()) << outcome.error();
  // Decodes the JSON array the listing answers into names, in the order they came.
  return nlohmann::json::parse(outcome.value().value_or("null")).get<std::vector<std::string>>();
}

TEST(AutomaticBackups, NamesOfAutomaticBackupsOnly) {
  // These cases bound the digit run (15 digits accepted, 16 and none refused) and refuse a wrong
  // prefix, a non-digit, an extra suffix, folder parts, a copy suffix, capitals and the empty
  // name.
  const struct {
    std::string_view name;
    bool accepted;
  } cases[] = {
      {"fit-sauvegarde-auto-1767600120000.keldra.json", true},
      {"fit-sauvegarde-auto-1.keldra.json", true},
      {"fit-sauvegarde-auto-123456789012345.keldra.json", true},
      {"fit-sauvegarde-auto-1234567890123456.keldra.json", false},
      {"fit-sauvegarde-auto-.keldra.json", false},
      {"fit-sauvegarde-1767600120000.keldra.json", false},
      {"fit-sauvegarde-auto-17676x0120000.keldra.json", false},
      {"fit-sauvegarde-auto-1767600120000.keldra.json.tmp", false},
      {"../fit-sauvegarde-auto-1767600120000.keldra.json", false},
      {"x/fit-sauvegarde-auto-1767600120000.keldra.json", false},
      {"fit-sauvegarde-auto-1767600120000.keldra (2).json", false},
      {"FIT-SAUVEGARDE-AUTO-1767600120000.KELDRA.JSON", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_automatic_backup_name(c.name), c.accepted) << c.name;
}

TEST(AutomaticBackups, WritesIntoTheBackupFolderWithoutReplacing) {
  ScratchFolder scratch;
  const std::string name = "fit-sauvegarde-auto-1767600120000.keldra.json";
  const Outcome written = write_automatic_backup(scratch.path(), name, "{\"version\": 2}");
  ASSERT_TRUE(written.ok()) << written.error();
  const auto path = scratch.path() / "KELDRA Gymora" / "Sauvegardes" / name;
  // The answer is the full path: base, then "KELDRA Gymora", then "Sauvegardes", then the name.
  EXPECT_EQ(written.value(), path.string());
  EXPECT_EQ(read_text(path), "{\"version\": 2}");

  // A second write under the same name fails, and the first content is kept.
  const Outcome again = write_automatic_backup(scratch.path(), name, "autre");
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(read_text(path), "{\"version\": 2}");
  // Nothing half-written is left beside the backups.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), std::filesystem::directory_iterator()), 1);

  // From the backup folder, "../../evil.json" would reach the scratch folder itself; the name
  // fails the pattern before anything is created.
  const Outcome refused = write_automatic_backup(scratch.path(), "../../evil.json", "x");
  EXPECT_EQ(refused.error(), "Nom de sauvegarde automatique refusé.");
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "evil.json"));
}

TEST(AutomaticBackups, ListsOnlyTheAutomaticBackupsOfTheFolder) {
  ScratchFolder scratch;
  // An absent backup folder lists as empty, not as an error.
  EXPECT_TRUE(listed(scratch.path()).empty());
  const auto folder = automatic_backup_folder(scratch.path());
  // Written as 20 then 10, so the expected order shows the listing sorts instead of following
  // creation order.
  write_text(folder / "fit-sauvegarde-auto-20.keldra.json", "b");
  write_text(folder / "fit-sauvegarde-auto-10.keldra.json", "a");
  write_text(folder / "fit-sauvegarde-123.keldra.json", "manuelle");
  write_text(folder / "notes.txt", "n");
  // The folder and the link carry valid backup names but are left out. The link points at
  // notes.txt, a regular file, so following it would have let it in.
  std::filesystem::create_directories(folder / "fit-sauvegarde-auto-30.keldra.json");
  std::filesystem::create_symlink(folder / "notes.txt", folder / "fit-sauvegarde-auto-40.keldra.json");
  EXPECT_EQ(listed(scratch.path()), (std::vector<std::string>{"fit-sauvegarde-auto-10.keldra.json", "fit-sauvegarde-auto-20.keldra.json"}));
}

TEST(AutomaticBackups, DeletesAnAutomaticBackupAndRefusesEverythingElse) {
  ScratchFolder scratch;
  const auto folder = automatic_backup_folder(scratch.path());
  // A backup-named file one level above the folder, which a "../" name or the link below could
  // reach.
  const auto outside = scratch.path() / "fit-sauvegarde-auto-1.keldra.json";
  write_text(outside, "ailleurs");
  write_text(folder / "fit-sauvegarde-auto-10.keldra.json", "a");
  write_text(folder / "fit-sauvegarde-99.keldra.json", "manuelle");
  write_text(folder / "notes.txt", "n");
  std::filesystem::create_directories(folder / "fit-sauvegarde-auto-30.keldra.json" / "dedans");
  // The link has a valid backup name but points outside; deletion must leave both the link and its
  // target in place.
  std::filesystem::create_symlink(outside, folder / "fit-sauvegarde-auto-40.keldra.json");

  // Each name is refused for its own reason: the pattern, a folder part, a folder, a link, or
  // empty.
  for (const std::string_view refused : {"fit-sauvegarde-99.keldra.json", "notes.txt", "../fit-sauvegarde-auto-1.keldra.json",
                                          "fit-sauvegarde-auto-30.keldra.json", "fit-sauvegarde-auto-40.keldra.json",
                                          "Sauvegardes/fit-sauvegarde-auto-10.keldra.json", ""}) {
    EXPECT_EQ(delete_automatic_backup(scratch.path(), refused).error(), "Nom de sauvegarde automatique refusé.") << refused;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "fit-sauvegarde-99.keldra.json"));
  EXPECT_TRUE(std::filesystem::exists(folder / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(folder / "fit-sauvegarde-auto-30.keldra.json" / "dedans"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "fit-sauvegarde-auto-40.keldra.json"));
  EXPECT_EQ(read_text(outside), "ailleurs");

  EXPECT_TRUE(delete_automatic_backup(scratch.path(), "fit-sauvegarde-auto-10.keldra.json").ok());
  EXPECT_FALSE(std::filesystem::exists(folder / "fit-sauvegarde-auto-10.keldra.json"));
  // Deleting the same backup again still succeeds, since an absent backup is not an error.
  EXPECT_TRUE(delete_automatic_backup(scratch.path(), "fit-sauvegarde-auto-10.keldra.json").ok());
}

TEST(AutomaticBackups, AFolderReplacedByALinkIsNeitherListedNorEmptied) {
  ScratchFolder scratch;
  const auto elsewhere = scratch.path() / "ailleurs";
  write_text(elsewhere / "fit-sauvegarde-auto-10.keldra.json", "a");
  std::filesystem::create_directories(scratch.path() / "KELDRA Gymora");
  // The backup folder itself becomes a link to another folder holding a backup-named file.
  std::filesystem::create_directory_symlink(elsewhere, automatic_backup_folder(scratch.path()));
  EXPECT_TRUE(listed(scratch.path()).empty());
  // Deletion is refused even though the name is valid and the file exists through the link.
  EXPECT_FALSE(delete_automatic_backup(scratch.path(), "fit-sauvegarde-auto-10.keldra.json").ok());
  EXPECT_TRUE(std::filesystem::exists(elsewhere / "fit-sauvegarde-auto-10.keldra.json"));
  // Writing is refused too, and nothing appears in the linked folder.
  EXPECT_FALSE(write_automatic_backup(scratch.path(), "fit-sauvegarde-auto-11.keldra.json", "b").ok());
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "fit-sauvegarde-auto-11.keldra.json"));
}

}  // namespace
}  // namespace keldra_gymora::files
