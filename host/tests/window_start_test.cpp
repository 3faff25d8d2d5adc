// The built program started as the window, with its own folders and no display: the webview
// profile is made private before the window is tried, and without a data folder the start fails
// rather than falling back to a shared temporary one.

#include "tests/scratch.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

namespace keldra_gymora {
namespace {

using testing::read_file;
using testing::ScratchFolder;

// Both tests expect this line on stderr; the second expects it followed by exactly one more line.
constexpr std::string_view kStartFailure = "Erreur au démarrage de l'application KELDRA\n";
// Name of the webview profile folder directly under the data folder.
constexpr std::string_view kPackageId = "com.keldra.gymora";

struct Ending {
  // -1 when the program did not exit normally, for example when it was killed by a signal.
  int exit_code = -1;
  std::string errors;
};

// Starts the window with exactly `environment` (no DISPLAY: it cannot open) and waits for its end.
Ending start_window(const std::filesystem::path& scratch, const std::vector<std::string>& environment) {
  // Only the given variables are passed, so there is no PATH or DISPLAY unless a test adds them.
  std::vector<char*> env;
  for (const auto& v : environment) env.push_back(const_cast<char*>(v.c_str()));
  env.push_back(nullptr);
  std::string binary = KELDRA_HOST_BINARY;
  char* argv[] = {binary.data(), nullptr};
  const auto errors = scratch / "stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, takes the binary path as given, with no PATH search.
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0);
  int status = -1;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(errors)};
}

std::filesystem::perms mode_of(const std::filesystem::path& folder) {
  // Masking with perms::all drops the set-id and sticky bits, so the result compares directly with
  // owner_all.
  return std::filesystem::status(folder).permissions() & std::filesystem::perms::all;
}

TEST(WindowStart, TheProfileFolderIsOwnerOnlyWhetherNewOrAlreadyThere) {
  constexpr auto kOwnerOnly = std::filesystem::perms::owner_all;
  struct Case {
    const char* name;
    bool existing_open_profile;
  };
  for (const Case& c : {Case{"new", false}, Case{"existing 0755", true}}) {
    ScratchFolder scratch;
    const auto data = scratch.path() / "data";
    const auto profile = data / kPackageId;
    if (c.existing_open_profile) {
      std::filesystem::create_directories(profile);
      // Leaves the profile at 0755, so the test sees whether the program tightens a folder that
      // already exists.
      std::filesystem::permissions(profile, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec);
    }
    // HOME points at a folder that is never created; XDG_DATA_HOME decides where the profile goes.
    const Ending run = start_window(scratch.path(), {"HOME=" + (scratch.path() / "home").string(),
                                                  "XDG_DATA_HOME=" + data.string()});
    EXPECT_EQ(run.exit_code, 1) << c.name;
    EXPECT_NE(run.errors.find(kStartFailure), std::string::npos) << c.name << ": " << run.errors;
    ASSERT_TRUE(std::filesystem::is_directory(profile)) << c.name << ": " << run.errors;
    EXPECT_EQ(mode_of(profile), kOwnerOnly) << c.name;
    // The data folder's mode is checked only when the program made it; in the existing case the
    // test created it.
    if (!c.existing_open_profile) {
      EXPECT_EQ(mode_of(data), kOwnerOnly) << c.name;
    }
  }
}

TEST(WindowStart, WithoutADataFolderItFailsAndNeverUsesTheTemporaryFolder) {
  ScratchFolder scratch;
  const auto temporary = scratch.path() / "tmp";
  std::filesystem::create_directories(temporary);
  // Only TMPDIR is set, so neither XDG_DATA_HOME nor HOME is available.
  const Ending run = start_window(scratch.path(), {"TMPDIR=" + temporary.string()});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors,
            std::string(kStartFailure) + "dossier de données introuvable (ni XDG_DATA_HOME ni HOME)\n");
  // Nothing may be written to TMPDIR as a fallback.
  EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

}  // namespace
}  // namespace keldra_gymora
