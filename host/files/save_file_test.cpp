#include "files/save_file.hpp"

#include "files/base64.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>

namespace keldra_gymora::files {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::ScopedEnvironment;
using testing::write_file;

class SaveFile : public ::testing::Test {
 protected:
  Outcome save(std::string_view folder, std::string_view name, std::string_view base64, bool open_after = false) {
    return save_file({folder, name, base64, open_after}, scratch_.path(), [this](const std::string& target) {
      opened_.push_back(target);
      return open_error_;
    });
  }
  std::filesystem::path in_scratch(const std::string& relative) const { return scratch_.path() / relative; }
  std::vector<std::string> entries(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }

  ScratchFolder scratch_;
  std::vector<std::string> opened_;
  std::optional<std::string> open_error_;
};

TEST_F(SaveFile, WritesTheDecodedBytesAndAnswersThePath) {
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD");
  ASSERT_TRUE(out.ok()) << out.error();
  const auto expected = in_scratch("KELDRA Gymora/a.txt");
  EXPECT_EQ(out.value(), expected.string());
  EXPECT_EQ(read_file(expected), "ABC");
  EXPECT_TRUE(opened_.empty());
  EXPECT_EQ(entries(in_scratch("KELDRA Gymora")), std::vector<std::string>{"a.txt"});
}

TEST_F(SaveFile, ReplacesAnExistingFileEntirely) {
  ASSERT_TRUE(save("KELDRA Gymora", "sauvegarde.keldra.json", "QUJDREVGR0g=").ok());
  ASSERT_TRUE(save("KELDRA Gymora", "sauvegarde.keldra.json", "WFk=").ok());
  EXPECT_EQ(read_file(in_scratch("KELDRA Gymora/sauvegarde.keldra.json")), "XY");
}

TEST_F(SaveFile, CleansBothNamesSoNothingLeavesTheApplicationFolder) {
  const Outcome out = save("", "../../x.pdf", "QUJD");
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(out.value(), in_scratch("KELDRA/document-keldra.pdf").string());
  const Outcome slashes = save("../Documents/..", "/etc/passwd", "QUJD");
  ASSERT_TRUE(slashes.ok()) << slashes.error();
  EXPECT_EQ(slashes.value(), in_scratch("_Documents_/_etc_passwd").string());
}

TEST_F(SaveFile, InvalidContentWritesNothing) {
  const Outcome out = save("KELDRA Gymora", "a.txt", "QU-D", true);
  EXPECT_EQ(out.error(), kInvalidBase64);
  EXPECT_FALSE(std::filesystem::exists(in_scratch("KELDRA Gymora")));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SaveFile, FolderThatCannotBeCreated) {
  write_file(in_scratch("KELDRA Gymora"), "a file where the folder should be");
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD");
  EXPECT_TRUE(out.error().starts_with("Création dossier impossible : ")) << out.error();
  EXPECT_GT(out.error().size(), std::string("Création dossier impossible : ").size());
}

TEST_F(SaveFile, FileThatCannotBeWrittenLeavesNoPartialCopy) {
  std::filesystem::create_directories(in_scratch("KELDRA Gymora/a.txt/occupé"));
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD", true);
  EXPECT_TRUE(out.error().starts_with("Écriture fichier impossible : ")) << out.error();
  EXPECT_EQ(entries(in_scratch("KELDRA Gymora")), std::vector<std::string>{"a.txt"});
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SaveFile, OpensAfterWritingAndIgnoresAnOpeningFailure) {
  open_error_ = "No such file or directory";
  const Outcome out = save("KELDRA Gymora", "Reçu n°5.pdf", "QUJD", true);
  ASSERT_TRUE(out.ok()) << out.error();
  const auto path = in_scratch("KELDRA Gymora/Re_u n_5.pdf").string();
  EXPECT_EQ(out.value(), path);
  EXPECT_EQ(opened_, std::vector<std::string>{path});
}

TEST(SaveFileBaseFolder, DocumentsThenLocalDataThenTemporaryFolder) {
  ScratchFolder home;
  ScopedEnvironment env;
  env.set("HOME", home.path().string());
  env.set("XDG_CONFIG_HOME", (home.path() / "config").string());
  env.unset("XDG_DATA_HOME");
  EXPECT_EQ(base_folder(), home.path() / "Documents");

  env.unset("HOME");
  env.set("XDG_DATA_HOME", (home.path() / "data").string());
  EXPECT_EQ(base_folder(), home.path() / "data");

  env.unset("XDG_DATA_HOME");
  EXPECT_EQ(base_folder(), std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace keldra_gymora::files
