/*
 * Tests save_file in a scratch folder with fsync and renameat2 replaced by test versions. The test
 * fsync records what each flush covers and can fail a chosen call, and the test renameat2 can give
 * a chosen error. Both read shared static state from flushes() and rename_answer(), and the
 * fixture resets that state before and after each test. The cases cover decoding, never replacing
 * a file, races between threads, each failure path, and the order in which the base folder is
 * chosen.
 */
#include "files/save_file.hpp"

#include "files/base64.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace keldra_gymora::files {
namespace {

// What one flush pushed to the disk, seen at the moment it was asked for.
struct Flush {
  // The path the descriptor refers to, read from its /proc/self/fd link; it stays empty when the
  // link cannot be read.
  std::string path;
  std::uintmax_t file_size = 0;       // for a file
  std::vector<std::string> names;     // for a folder
};

struct FlushRecorder {
  std::mutex mutex;  // saves on several threads flush at once
  std::vector<Flush> calls;
  std::size_t failing_call = 0;  // 1-based; 0 lets every flush through
};

// A function-local static lets the fsync override, which runs outside any test object, reach the
// same recorder as the tests.
FlushRecorder& flushes() {
  static FlushRecorder recorder;
  return recorder;
}

// How the system answers a rename that may not replace: as it does, as a file system that cannot do
// it, with an error, or as a folder where every name is taken.
enum class RenameAnswer { real, unsupported, failing, always_taken };

// Read by the renameat2 override on every call; it starts as real, which passes the call through.
RenameAnswer& rename_answer() {
  static RenameAnswer answer = RenameAnswer::real;
  return answer;
}

}  // namespace
}  // namespace keldra_gymora::files

// This test program's own fsync stands in for the system's (a definition in the executable wins at
// link time): it records what each flush covers and fails the chosen one, else does the real flush.
extern "C" int fsync(int fd) {
  using keldra_gymora::files::flushes;
  // Errors go into ec and are not checked, so a failure to describe a flush never changes what the
  // flush returns.
  std::error_code ec;
  keldra_gymora::files::Flush flush{
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string(), 0, {}};
  // For a folder, the entry names are sorted so a test can compare them without depending on
  // directory order.
  if (std::filesystem::is_directory(flush.path, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(flush.path, ec)) {
      flush.names.push_back(e.path().filename().string());
    }
    std::sort(flush.names.begin(), flush.names.end());
  } else {
    // The size seen at this moment shows whether the bytes were already written when the flush was
    // asked for.
    flush.file_size = std::filesystem::file_size(flush.path, ec);
  }
  {
    // The lock is needed because the thread test flushes from four threads at once.
    std::lock_guard lock(flushes().mutex);
    flushes().calls.push_back(std::move(flush));
    // The size counts this call, so the count is 1-based, and a failing_call of 0 never matches.
    if (flushes().calls.size() == flushes().failing_call) {
      // The tests expect the text "Input/output error" for EIO.
      errno = EIO;
      return -1;
    }
  }
  // The real flush goes through syscall, because calling fsync here would call this function
  // again.
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

// Likewise for the rename that refuses a taken name.
extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) noexcept {
  using keldra_gymora::files::RenameAnswer;
  const int error = [] {
    switch (keldra_gymora::files::rename_answer()) {
      // EINVAL stands for a file system that cannot rename without replacing, EIO for a write
      // error, and EEXIST for a name that is already taken.
      case RenameAnswer::unsupported: return EINVAL;
      case RenameAnswer::failing: return EIO;
      case RenameAnswer::always_taken: return EEXIST;
      case RenameAnswer::real: break;
    }
    return 0;
  }();
  if (error != 0) {
    errno = error;
    return -1;
  }
  // The real rename, with the caller's flags, goes through syscall so this function is not called
  // again.
  return static_cast<int>(::syscall(SYS_renameat2, from_dir, from, to_dir, to, flags));
}

namespace keldra_gymora::files {
namespace {

using testing::read_file;
using testing::ScratchFolder;
using testing::ScopedEnvironment;
using testing::write_file;

class SaveFile : public ::testing::Test {
 protected:
  // Resetting in both the constructor and the destructor keeps a failing flush or a rename answer
  // from leaking into the next test.
  SaveFile() { reset(); }
  ~SaveFile() override { reset(); }
  static void reset() {
    flushes().calls.clear();
    flushes().failing_call = 0;
    rename_answer() = RenameAnswer::real;
  }

  // The opener records its target first, then throws or returns open_error_, so opened_ shows a
  // call even when opening fails.
  Outcome save(std::string_view folder, std::string_view name, std::string_view base64, bool open_after = false) {
    return save_file({folder, name, base64, open_after}, scratch_.path(), [this](const std::string& target) {
      opened_.push_back(target);
      if (open_throws_) throw std::runtime_error("thread impossible");
      return open_error_;
    });
  }
  std::filesystem::path in_scratch(const std::string& relative) const { return scratch_.path() / relative; }
  // directory_iterator gives no order, so callers sort the names or expect at most one entry.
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
  // "QUJD" is the base64 for "ABC".
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD");
  ASSERT_TRUE(out.ok()) << out.error();
  const auto expected = in_scratch("KELDRA Gymora/a.txt");
  EXPECT_EQ(out.value(), expected.string());
  EXPECT_EQ(read_file(expected), "ABC");
  EXPECT_TRUE(opened_.empty());
  // Only the final name is left; no temporary file remains.
  EXPECT_EQ(entries(in_scratch("KELDRA Gymora")), std::vector<std::string>{"a.txt"});
}

TEST_F(SaveFile, NeverReplacesAFileAndAnswersTheNameItWrote) {
  struct Case {
    std::string label;
    std::map<std::string, std::string> already_there;  // file name -> bytes
    std::string requested;
    std::vector<std::string> saved_as;  // one save per name, "ABC", "ABCD", "ABCDE"…
  };
  const Case cases[] = {
      {"same name three times", {}, "Bilan-portrait.pdf", {"Bilan-portrait.pdf", "Bilan-portrait (2).pdf", "Bilan-portrait (3).pdf"}},
      {"no extension", {}, "journal", {"journal", "journal (2)"}},
      {"two dots", {}, "fit-sauvegarde-1.keldra.json", {"fit-sauvegarde-1.keldra.json", "fit-sauvegarde-1.keldra (2).json"}},
      // The brackets are cleaned like any other character, so the numbering never mistakes them.
      {"asked with (2)", {}, "Bilan (2).pdf", {"Bilan _2_.pdf", "Bilan _2_ (2).pdf"}},
      {"a copy put there by hand", {{"Bilan.pdf", "un"}, {"Bilan (2).pdf", "deux"}}, "Bilan.pdf",
       {"Bilan (3).pdf", "Bilan (4).pdf"}},
      {"cleaned name taken", {{"Re_u n_5.pdf", "ancien"}}, "Reçu n°5.pdf", {"Re_u n_5 (2).pdf"}},
  };
  const std::string contents[] = {"QUJD", "QUJDRA==", "QUJDREU="};
  const std::string decoded[] = {"ABC", "ABCD", "ABCDE"};
  for (const Case& c : cases) {
    // Each case gets its own folder, numbered by its index in cases.
    const std::string folder = "Cas " + std::to_string(&c - cases);
    std::filesystem::create_directories(in_scratch(folder));
    for (const auto& [name, bytes] : c.already_there) write_file(in_scratch(folder + "/" + name), bytes);

    for (std::size_t i = 0; i < c.saved_as.size(); ++i) {
      // The i-th save sends the i-th content, so reading each file back shows which save wrote it.
      const Outcome out = save(folder, c.requested, contents[i]);
      ASSERT_TRUE(out.ok()) << c.label << ": " << out.error();
      EXPECT_EQ(out.value(), in_scratch(folder + "/" + c.saved_as[i]).string()) << c.label;
    }
    for (std::size_t i = 0; i < c.saved_as.size(); ++i) {
      EXPECT_EQ(read_file(in_scratch(folder + "/" + c.saved_as[i])), decoded[i]) << c.label << " " << c.saved_as[i];
    }
    std::vector<std::string> expected = c.saved_as;
    for (const auto& [name, bytes] : c.already_there) {
      EXPECT_EQ(read_file(in_scratch(folder + "/" + name)), bytes) << c.label << " " << name;
      expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    auto found = entries(in_scratch(folder));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << c.label << ": no temporary file left";
  }
}

TEST_F(SaveFile, AFolderHoldingTheNameIsLeftAlone) {
  // A folder with something in it holds the name "a.txt", so the rename cannot take that name.
  std::filesystem::create_directories(in_scratch("KELDRA Gymora/a.txt/occupé"));
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD");
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(out.value(), in_scratch("KELDRA Gymora/a (2).txt").string());
  EXPECT_TRUE(std::filesystem::exists(in_scratch("KELDRA Gymora/a.txt/occupé")));
}

// Four threads race to save 15 files each under one name. Each answered path must be unique and
// must hold that thread's letter.
TEST_F(SaveFile, SavesOnSeveralThreadsTakeOneNameEach) {
  constexpr int kThreads = 4;
  constexpr int kSavesPerThread = 15;
  const std::string contents[kThreads] = {"QQ==", "Qg==", "Qw==", "RA=="};  // "A", "B", "C", "D"
  std::vector<std::vector<std::string>> answered(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int i = 0; i < kSavesPerThread; ++i) {
          const Outcome out = save_file({"KELDRA Gymora", "rapport.pdf", contents[t], false}, scratch_.path(),
                                        [](const std::string&) { return std::nullopt; });
          // An error text is stored like a path, so repeated errors would show up as paths
          // answered twice.
          answered[t].push_back(out.ok() ? *out.value() : out.error());
        }
      });
    }
  }
  std::map<std::string, std::string> written;  // path -> the thread's letter
  for (int t = 0; t < kThreads; ++t) {
    for (const auto& path : answered[t]) {
      EXPECT_TRUE(written.emplace(path, std::string(1, static_cast<char>('A' + t))).second) << "answered twice: " << path;
    }
  }
  ASSERT_EQ(written.size(), static_cast<std::size_t>(kThreads * kSavesPerThread));
  for (const auto& [path, letter] : written) EXPECT_EQ(read_file(path), letter) << path;
  // There are as many entries as answers, so no temporary file was left behind.
  EXPECT_EQ(entries(in_scratch("KELDRA Gymora")).size(), written.size());
}

TEST_F(SaveFile, AFileSystemThatCannotRenameWithoutReplacingStillNeverReplaces) {
  // Even without a rename that refuses a taken name, the test expects a second save to go to "a
  // (2).pdf" and the first file to keep its bytes.
  rename_answer() = RenameAnswer::unsupported;
  ASSERT_TRUE(save("KELDRA Gymora", "a.pdf", "QUJD").ok());
  const Outcome second = save("KELDRA Gymora", "a.pdf", "WFk=");
  ASSERT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(second.value(), in_scratch("KELDRA Gymora/a (2).pdf").string());
  EXPECT_EQ(read_file(in_scratch("KELDRA Gymora/a.pdf")), "ABC");
  EXPECT_EQ(read_file(in_scratch("KELDRA Gymora/a (2).pdf")), "XY");
  EXPECT_EQ(entries(in_scratch("KELDRA Gymora")).size(), 2u);
}

TEST_F(SaveFile, StopsAfterAThousandTakenNames) {
  // Every rename answers EEXIST, so all 1000 numbered names are tried and then the save gives up.
  rename_answer() = RenameAnswer::always_taken;
  const Outcome out = save("KELDRA Gymora", "a.pdf", "QUJD", true);
  EXPECT_EQ(out.error(), "Écriture fichier impossible : déjà 1000 fichiers de ce nom dans le dossier");
  // The temporary file is removed, and the opener is never called on failure.
  EXPECT_TRUE(entries(in_scratch("KELDRA Gymora")).empty());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SaveFile, CleansBothNamesSoNothingLeavesTheApplicationFolder) {
  // An empty folder name falls back to "KELDRA", and "../../x.pdf" falls back to the default file
  // name.
  const Outcome out = save("", "../../x.pdf", "QUJD");
  ASSERT_TRUE(out.ok()) << out.error();
  EXPECT_EQ(out.value(), in_scratch("KELDRA/document-keldra.pdf").string());
  // "../Documents/.." becomes ".._Documents_.."; trimming the dots then leaves "_Documents_",
  // which holds no "..".
  const Outcome slashes = save("../Documents/..", "/etc/passwd", "QUJD");
  ASSERT_TRUE(slashes.ok()) << slashes.error();
  EXPECT_EQ(slashes.value(), in_scratch("_Documents_/_etc_passwd").string());
}

TEST_F(SaveFile, InvalidContentWritesNothing) {
  // "-" is not a base64 character; nothing is created, not even the application folder.
  const Outcome out = save("KELDRA Gymora", "a.txt", "QU-D", true);
  EXPECT_EQ(out.error(), kInvalidBase64);
  EXPECT_FALSE(std::filesystem::exists(in_scratch("KELDRA Gymora")));
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SaveFile, FolderThatCannotBeCreated) {
  // A file at the folder's path makes creating the folder fail.
  write_file(in_scratch("KELDRA Gymora"), "a file where the folder should be");
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD");
  EXPECT_TRUE(out.error().starts_with("Création dossier impossible : ")) << out.error();
  // The system's error text follows the prefix.
  EXPECT_GT(out.error().size(), std::string("Création dossier impossible : ").size());
}

TEST_F(SaveFile, FileThatCannotBeWrittenLeavesNoPartialCopy) {
  // The rename fails with EIO after the file was written and flushed.
  rename_answer() = RenameAnswer::failing;
  const Outcome out = save("KELDRA Gymora", "a.txt", "QUJD", true);
  EXPECT_EQ(out.error(), "Écriture fichier impossible : Input/output error");
  EXPECT_TRUE(entries(in_scratch("KELDRA Gymora")).empty());
  EXPECT_TRUE(opened_.empty());
}

TEST_F(SaveFile, OpensAfterWritingAndIgnoresAnOpeningFailure) {
  // A returned error and a thrown one both leave the save successful, and the opener is called
  // once with the final path.
  for (const bool throws : {false, true}) {
    opened_.clear();
    open_error_ = "No such file or directory";
    open_throws_ = throws;
    const std::string folder = throws ? "Ouverture qui lance" : "Ouverture refusee";
    const Outcome out = save(folder, "Reçu n°5.pdf", "QUJD", true);
    ASSERT_TRUE(out.ok()) << out.error();
    const auto path = in_scratch(folder + "/Re_u n_5.pdf").string();
    EXPECT_EQ(out.value(), path);
    EXPECT_EQ(opened_, std::vector<std::string>{path});
  }
}

TEST_F(SaveFile, FlushesTheBytesBeforeTheRenameAndTheFolderAfterIt) {
  ASSERT_TRUE(save("KELDRA Gymora", "a.txt", "QUJD").ok());
  const auto folder = std::filesystem::canonical(in_scratch("KELDRA Gymora"));
  const auto& calls = flushes().calls;
  // Exactly two flushes happen: the file, then its folder.
  ASSERT_EQ(calls.size(), 2u);
  // The file under its temporary name, already holding its bytes...
  EXPECT_EQ(std::filesystem::path(calls[0].path).parent_path(), folder);
  EXPECT_NE(calls[0].path, (folder / "a.txt").string());
  // Three bytes, the decoded "ABC", are already there at the first flush.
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
    reset();
    // Call 1 is the file's flush before the rename; call 2 is the folder's flush after it.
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
  // With HOME set, the test expects the Documents folder under it.
  env.set("HOME", home.path().string());
  env.set("XDG_CONFIG_HOME", (home.path() / "config").string());
  env.unset("XDG_DATA_HOME");
  EXPECT_EQ(base_folder(), home.path() / "Documents");

  // Without HOME, the test expects XDG_DATA_HOME to be used.
  env.unset("HOME");
  env.set("XDG_DATA_HOME", (home.path() / "data").string());
  EXPECT_EQ(base_folder(), home.path() / "data");

  env.unset("XDG_DATA_HOME");
  // With neither set, the test expects the system's temporary directory.
  EXPECT_EQ(base_folder(), std::filesystem::temp_directory_path());
}

}  // namespace
}  // namespace keldra_gymora::files
