#pragma once
// What the browser window needs from the operating system: where a Chromium-family browser may be
// installed, and a started browser whose end the host can notice.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace keldra_gymora::platform {

// The places to look for a browser, in the order of preference of this system (Edge, then Chrome on
// Windows; `chromium` on the search path here). Whether each exists is not checked.
std::vector<std::filesystem::path> browser_candidates();

// What to install when none of them is there, as the French message names it.
std::string_view browser_install_advice();

class StartedProcess {
 public:
  virtual ~StartedProcess() = default;
  // True once the process has ended; never blocks.
  virtual bool has_exited() = 0;
  // Asks it to close its windows, as its user would; it then ends by itself.
  virtual void close_windows() = 0;
};

// Starts a program from an argument vector (never through a command shell), watched by the returned
// object; the system's error text when it cannot start.
std::variant<std::unique_ptr<StartedProcess>, std::string> start_watched(const std::vector<std::string>& argv);

}  // namespace keldra_gymora::platform
