#include "files/save_file.hpp"

#include "files/base64.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace keldra_gymora::files {
namespace {

// What one flush pushed to the disk, seen at the moment it was asked for.
struct Flush {
  std::string path;
  std::uintmax_t file_size = 0;       // for a file
  std::vector<std::string> names;     // for a folder
};

struct FlushRecorder {
  std::vector<Flush> calls;
  std::size_t failing_call = 0;  // 1-based; 0 lets every flush through
};

FlushRecorder& flushes() {
  static FlushRecorder recorder;
  return recorder;
}

}  // namespace
}  // namespace keldra_gymora::files

// This test program's own fsync stands in for the system's (a definition in the executable wins at
// link time): it records what each flush covers and fails the chosen one, else does the real flush.
extern "C" int fsync(int fd) {
  using keldra_gymora::files::flushes;
  std::error_code ec;
  keldra_gymora::files::Flush flush{
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string(), 0, {}};
  if (std::filesystem::is_directory(flush.path, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(flush.path, ec)) {
      flush.names.push_back(e.path().filename().string());
    }
    std::sort(flush.names.begin(), flush.names.end());
  } else {
    flush.file_size = std::filesystem::file_size(flush.path, ec);
  }
  flushes().calls.push_back(std::move(flush));
  if (flushes().calls.size() == flushes().failing_call) {
    errno = EIO;
    return -1;
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace keldra_gymora::files {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::ScopedEnvironment;
using testing::write_file;

class SaveFile : public ::testing::Test {
 protected:
  SaveFile() { flushes() = {}; }
  ~SaveFile() override { flushes() = {}; }

  Outcome save(std::string_view folder, std::string_view name, std::string_view base64, bool open_after = false) {
    return save_file({folder, name, base64, open_after}, scratch_.path(), [this](const std::string& target) {
      opened_.push_back(target);
      if (open_throws_) throw std::runtime_error("thread impossible");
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
  bool open_throws_ = false;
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
  for (const bool throws : {false, true}) {
    opened_.clear();
    open_error_ = "No such file or directory";
    open_throws_ = throws;
    const Outcome out = save("KELDRA Gymora", "Reçu n°5.pdf", "QUJD", true);
    ASSERT_TRUE(out.ok()) << out.error();
    const auto path = in_scratch("KELDRA Gymora/Re_u n_5.pdf").string();
    EXPECT_EQ(out.value(), path);
    EXPECT_EQ(opened_, std::vector<std::string>{path});
  }
}

TEST_F(SaveFile, FlushesTheBytesBeforeTheRenameAndTheFolderAfterIt) {
  ASSERT_TRUE(save("KELDRA Gymora", "a.txt", "QUJD").ok());
  const auto folder = std::filesystem::canonical(in_scratch("KELDRA Gymora"));
  const auto& calls = flushes().calls;
  ASSERT_EQ(calls.size(), 2u);
  // The file under its temporary name, already holding its bytes...
  EXPECT_EQ(std::filesystem::path(calls[0].path).parent_path(), folder);
  EXPECT_NE(calls[0].path, (folder / "a.txt").string());
  EXPECT_EQ(calls[0].file_size, 3u);
  // ...then the folder, once the file holds its final name.
  EXPECT_EQ(calls[1].path, folder.string());
  EXPECT_EQ(calls[1].names, std::vector<std::string>{"a.txt"});
}

TEST_F(SaveFile, AFailedFlushFailsTheSaveAndLeavesNoTemporaryFile) {
  struct Case {
    std::size_t failing_call;
    std::vector<std::string> left;
  };
  // Before the rename nothing is left; after it, the renamed file stays where it was written.
  for (const Case& c : {Case{1, {}}, Case{2, {"a.txt"}}}) {
    flushes() = {};
    flushes().failing_call = c.failing_call;
    const std::string folder = "Cas " + std::to_string(c.failing_call);
    const Outcome out = save(folder, "a.txt", "QUJD", true);
    EXPECT_EQ(out.error(), "Écriture fichier impossible : Input/output error") << c.failing_call;
    EXPECT_EQ(entries(in_scratch(folder)), c.left) << c.failing_call;
    EXPECT_TRUE(opened_.empty());
  }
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
