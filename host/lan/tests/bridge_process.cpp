/*
 * Runs the built program as a child process with its standard input and output on two pipes, and
 * exchanges one JSON line per command with it. The constructor starts the child, command writes a
 * request and reads back one answer line, and kill or the destructor ends the child and reaps it.
 */
#include "bridge_process.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

extern char** environ;

namespace keldra_gymora::lan::testing {

BridgeProcess::BridgeProcess(const std::string& binary, const std::filesystem::path& home) : program_(binary) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  auto variables = program_.environment(home, {"XDG_DATA_HOME=" + (home / "data").string(), "PATH=/usr/bin:/bin"});
  std::vector<char*> env;
  // These pointers point into variables and arguments, which stay alive until the spawn call
  // returns.
  for (auto& variable : variables) env.push_back(variable.data());
  env.push_back(nullptr);
  auto arguments = program_.argv({"--bridge-stdio"});
  std::vector<char*> argv;
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes the child's ends, so a read sees end of file once the child exits, and the
  // child sees end of file once to_child_ is closed.
  close(in[0]);
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  if (rc != 0) throw std::runtime_error("posix_spawn");
}

BridgeProcess::~BridgeProcess() {
  // Closing the input first gives the child end of file on its requests before waitpid waits for
  // it to exit.
  close(to_child_);
  int status = 0;
  if (pid_ > 0) waitpid(pid_, &status, 0);
  close(from_child_);
  program_.finish();
}

void BridgeProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Setting -1 keeps the destructor from waiting again for a child that is already reaped.
  pid_ = -1;
}

Json BridgeProcess::command(const std::string& cmd, const Json& args) {
  Json request = Json::object();
  request["cmd"] = cmd;
  request["args"] = args;
  const std::string line = to_text(request) + "\n";
  for (std::size_t sent = 0; sent < line.size();) {
    const ssize_t n = write(to_child_, line.data() + sent, line.size() - sent);
    if (n <= 0) throw std::runtime_error("write to the bridge");
    sent += static_cast<std::size_t>(n);
  }
  for (;;) {
    // Any bytes after the newline stay in pending_ for the next command's answer.
    if (const auto end = pending_.find('\n'); end != std::string::npos) {
      const std::string answer = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return Json::parse(answer);
    }
    char buffer[4096];
    const ssize_t n = read(from_child_, buffer, sizeof buffer);
    if (n <= 0) throw std::runtime_error("the bridge closed its output");
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace keldra_gymora::lan::testing
