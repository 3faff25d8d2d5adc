// The Windows build's stand-in for its window until the WebView2 backend exists: the program's
// commands all work through --bridge-stdio, and a plain start says why no window opens.

#include "shell/shell.hpp"

namespace keldra_gymora {
namespace {

class WindowlessShell final : public Shell {
 public:
  std::optional<std::string> run() override {
    return std::string("la fenêtre n'est pas encore disponible dans cette version Windows (utilisez --bridge-stdio)");
  }
};

}  // namespace

std::unique_ptr<Shell> make_shell(ShellSettings, const CommandTable&) { return std::make_unique<WindowlessShell>(); }

}  // namespace keldra_gymora
