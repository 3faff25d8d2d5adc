/*
 * Finds and starts the browser on Linux. The candidates are a "chromium" entry in each non-empty
 * folder of PATH, in PATH order. A started program is wrapped in an object that polls its state
 * with waitpid and asks it to end with SIGTERM. Once the wrapper has seen the exit it remembers
 * it, so it never waits again on a child already reaped.
 */
#include "platform/browser_process.hpp"

#include "platform/platform.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

extern char** environ;

namespace keldra_gymora::platform {
namespace {

class LinuxProcess final : public StartedProcess {
 public:
  explicit LinuxProcess(pid_t pid) : pid_(pid) {}

  bool has_exited() override {
    if (exited_) return true;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    // Zero means still running; the child's own pid or a failed wait (for instance one already
    // reaped) both count as ended.
    exited_ = done == pid_ || done < 0;
    return exited_;
  }

  void close_windows() override {
    // Checking first keeps the signal from going to a pid that was already reaped.
    if (!has_exited()) ::kill(pid_, SIGTERM);
  }

 private:
  pid_t pid_;
  bool exited_ = false;
};

}  // namespace

std::vector<std::filesystem::path> browser_candidates() {
  std::vector<std::filesystem::path> out;
  const auto path = environment("PATH");
  if (!path) return out;
  std::string_view rest = *path;
  while (!rest.empty()) {
    const auto colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // Empty folders, as in "a::b" or a trailing colon, add nothing; "/usr/bin:/bin" gives
    // /usr/bin/chromium then /bin/chromium.
    if (!folder.empty()) out.push_back(std::filesystem::path(folder) / "chromium");
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return out;
}

std::string_view browser_install_advice() { return "Chromium (paquet « chromium »)"; }

std::variant<std::unique_ptr<StartedProcess>, std::string> start_watched(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string("programme absent");
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // posix_spawn wants non-const pointers; the strings stay owned by argv, which outlives the call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn does no search, so args[0] is used as the path it is; it returns its error number
  // rather than setting errno.
  const int rc = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) return std::string(std::strerror(rc));
  return std::make_unique<LinuxProcess>(pid);
}

}  // namespace keldra_gymora::platform
