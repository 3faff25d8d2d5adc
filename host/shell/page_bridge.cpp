/*
 * Decodes each page request, prepares the named command from the table, and runs it either right
 * away or on its own task pool. Every path ends in exactly one reply: failures to parse or
 * prepare, and in-call commands, answer before handle returns; pool commands answer later through
 * the backend's dispatch to the UI thread.
 */
#include "shell/page_bridge.hpp"

#include "commands/wire.hpp"

#include <memory>
#include <utility>

namespace keldra_gymora {

// The pool starts with kWorkers threads when the bridge is built.
PageBridge::PageBridge(const CommandTable& table, ToUiThread to_ui_thread)
    : table_(table), to_ui_thread_(std::move(to_ui_thread)), pool_(kWorkers) {}

void PageBridge::handle(std::string_view request, Reply reply) {
  auto parsed = wire::parse_request(request);
  // A parse failure is answered in the same wire form as a command's failure, so the page sees
  // {"erreur": ...} either way.
  if (auto* error = std::get_if<std::string>(&parsed)) {
    reply(wire::encode_answer(Outcome::failure(std::move(*error))));
    return;
  }
  const auto& call = std::get<wire::Request>(parsed);
  auto prepared = table_.prepare(call.command, call.arguments);
  if (auto* error = std::get_if<std::string>(&prepared)) {
    reply(wire::encode_answer(Outcome::failure(std::move(*error))));
    return;
  }
  auto& ready = std::get<PreparedCall>(prepared);
  // In-call commands run and answer on the calling thread, before handle returns.
  if (ready.execution == Execution::in_call) {
    reply(wire::encode_answer(ready.run()));
    return;
  }
  // The dispatcher is copied into the task so that the worker does not read it through the bridge;
  // the lambda is mutable so that run and reply can be moved out of it.
  pool_.post([run = std::move(ready.run), reply = std::move(reply), to_ui = to_ui_thread_]() mutable {
    auto answer = std::make_shared<std::string>(wire::encode_answer(run()));
    // The encoded answer is held by a shared pointer so that the UI task stays copyable and moves
    // the text into the reply only when it runs.
    to_ui([reply = std::move(reply), answer] { reply(std::move(*answer)); });
  });
}

}  // namespace keldra_gymora
