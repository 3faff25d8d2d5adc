#pragma once
// Routes the page's calls to the command table, for every window backend: decodes the request,
// runs the command in the call or on the task pool, and always answers on the UI thread.

#include "commands/command_table.hpp"
#include "commands/task_pool.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace keldra_gymora {

class PageBridge {
 public:
  // Runs a task on the UI thread (the backend's dispatch), callable from any thread.
  using ToUiThread = std::function<void(std::function<void()>)>;
  // Receives the answer in its wire form, {"ok": ...} or {"erreur": ...}.
  using Reply = std::function<void(std::string answer)>;

  static constexpr std::size_t kWorkers = 2;

  PageBridge(const CommandTable& table, ToUiThread to_ui_thread);

  // Called on the UI thread; `reply` is called exactly once, on the UI thread.
  void handle(std::string_view request, Reply reply);

 private:
  const CommandTable& table_;
  ToUiThread to_ui_thread_;
  // Last member: destroyed first, so no worker outlives what it uses.
  TaskPool pool_;
};

}  // namespace keldra_gymora
