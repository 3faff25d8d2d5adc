/*
 * Finds and starts the browser on Windows. Edge, then Chrome, is looked up first in the App Paths
 * registry records (per user, then per machine), then under three install roots named by
 * environment variables. Starting joins the quoted arguments into one command line for
 * CreateProcessW and hands the process handle to a wrapper that owns and closes it. Closing posts
 * WM_CLOSE to each top-level window of that process rather than ending it by force.
 */
#include "platform/browser_process.hpp"

#include "platform/platform.hpp"
#include "platform/windows_text.hpp"

#include <windows.h>


namespace keldra_gymora::platform {
namespace {

using windows::error_text;
using windows::quoted_argument;
using windows::widen;

// The path a program registered under "App Paths" (its installer's own record of where it lives).
std::optional<std::wstring> registered_path(HKEY root, const wchar_t* program) {
  const std::wstring key = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + program;
  DWORD bytes = 0;
  // The first call asks only for the size in bytes, terminator included; a value shorter than one
  // character counts as absent.
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  // The second read fails, and the path counts as absent, if the value no longer fits the buffer
  // sized by the first.
  if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  // Cuts at the first null, dropping the terminator that the byte count included.
  value.resize(wcsnlen(value.c_str(), value.size()));
  // One pair of surrounding quotes is removed, e.g. "C:\x\msedge.exe" in quotes becomes
  // C:\x\msedge.exe.
  if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') value = value.substr(1, value.size() - 2);
  if (value.empty()) return std::nullopt;
  return value;
}

void add_browser(std::vector<std::filesystem::path>& out, const wchar_t* program, const wchar_t* install_folder) {
  for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // Both records are added when both exist, even when they name the same file.
    if (auto path = registered_path(root, program)) out.emplace_back(*path);
  }
  for (const char* base : {"ProgramFiles(x86)", "ProgramFiles", "LOCALAPPDATA"}) {
    const auto folder = environment(base);
    const auto wide = folder ? widen(*folder) : std::nullopt;
    // E.g. %ProgramFiles%\Google\Chrome\Application\chrome.exe; a variable that is unset or that
    // widen cannot convert adds nothing.
    if (wide) out.push_back(std::filesystem::path(*wide) / install_folder / program);
  }
}

class WindowsProcess final : public StartedProcess {
 public:
  explicit WindowsProcess(HANDLE process) : process_(process) {}
  // Copying is deleted so the handle is closed exactly once.
  ~WindowsProcess() override { CloseHandle(process_); }
  WindowsProcess(const WindowsProcess&) = delete;
  WindowsProcess& operator=(const WindowsProcess&) = delete;

  // Any result but a timeout (signalled, or a failed wait) counts as ended.
  bool has_exited() override { return WaitForSingleObject(process_, 0) != WAIT_TIMEOUT; }

  void close_windows() override {
    DWORD id = GetProcessId(process_);
    // The callback cannot capture, so the id travels through LPARAM as a pointer to the local,
    // which lives through the whole synchronous enumeration.
    EnumWindows(
        [](HWND window, LPARAM wanted) -> BOOL {
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          // PostMessageW does not wait for the window to handle the request.
          if (owner == *reinterpret_cast<const DWORD*>(wanted)) PostMessageW(window, WM_CLOSE, 0, 0);
          // TRUE keeps the enumeration going so every window of the process is asked.
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&id));
  }

 private:
  HANDLE process_;
};

}  // namespace

std::vector<std::filesystem::path> browser_candidates() {
  std::vector<std::filesystem::path> out;
  add_browser(out, L"msedge.exe", L"Microsoft\\Edge\\Application");
  add_browser(out, L"chrome.exe", L"Google\\Chrome\\Application");
  return out;
}

std::string_view browser_install_advice() { return "Microsoft Edge ou Google Chrome"; }

std::variant<std::unique_ptr<StartedProcess>, std::string> start_watched(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string("programme absent");
  std::wstring command_line;
  std::wstring program;
  for (const auto& argument : argv) {
    const auto wide = widen(argument);
    if (!wide) return std::string("argument invalide (UTF-8)");
    // The first argument is the program itself; given as the application name, it is not searched
    // for on PATH.
    if (program.empty()) program = *wide;
    if (!command_line.empty()) command_line.push_back(L' ');
    command_line += quoted_argument(*wide);
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The command line buffer is passed writable because CreateProcessW may change it; no handles
  // are inherited and a null environment passes on the host's own.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                      nullptr, nullptr, &startup, &process)) {
    return error_text(GetLastError());
  }
  // Only the process handle is kept; the thread handle is not needed.
  CloseHandle(process.hThread);
  return std::make_unique<WindowsProcess>(process.hProcess);
}

}  // namespace keldra_gymora::platform
