// Windows opens the interface in the browser window until a WebView2 backend exists.

#include "shell/shell.hpp"

namespace keldra_gymora {

std::unique_ptr<Shell> make_shell(ShellSettings settings, const CommandTable& table) {
  return make_browser_shell(std::move(settings), table);
}

}  // namespace keldra_gymora
