// The built program as the browser window (--window=browser), seen from outside: a stand-in browser
// records the arguments it was started with and stays up until the test ends it, and the test
// speaks HTTP to the window's loopback server as the browser, another local program or a foreign
// page would.

#include "http_client.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace keldra_gymora {
namespace {

using lan::testing::Answer;
using lan::testing::free_port;
using lan::testing::parse_answer;
using lan::testing::send_raw;
using testing::read_file;
using testing::ScratchFolder;
using testing::write_file;
using namespace std::chrono_literals;

// The folder under XDG_DATA_HOME where the program keeps its data; data_folder() builds the same
// path.
constexpr std::string_view kPackageId = "com.keldra.gymora";

// Records its arguments (one per line, one start after the other) and its process id, then waits.
constexpr std::string_view kStandInBrowser = R"(#!/bin/sh
echo $$ >> "$KELDRA_TEST_RECORDS/pids"
printf '%s\n' "$@" >> "$KELDRA_TEST_RECORDS/arguments"
exec /bin/sleep 120
)";

// Checks the condition before the deadline on each pass, so a condition already true returns at
// once. The last wait can run past `limit` by one 20 ms sleep plus one check.
bool wait_until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// Splits on line feeds; empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One program start: its process id and the file that received its standard error.
struct Started {
  pid_t pid = -1;
  std::filesystem::path errors;
};

class BrowserWindow : public ::testing::Test {
 protected:
  // Documents is created before any start. free_port picks the port, and environment() passes it
  // as KELDRA_WINDOW_PORT, so the test knows where the window's server listens.
  void SetUp() override {
    records_ = scratch_.path() / "records";
    std::filesystem::create_directories(records_);
    std::filesystem::create_directories(home() / "Documents");
    browser_ = scratch_.path() / "browser.sh";
    write_file(browser_, std::string(kStandInBrowser));
    std::filesystem::permissions(browser_, std::filesystem::perms::owner_all);
    port_ = free_port();
  }

  void TearDown() override {
    for (const auto& pid : lines_of(read_file(records_ / "pids"))) ::kill(std::stoi(pid), SIGKILL);
    for (const auto& started : started_) {
      ::kill(started.pid, SIGKILL);
      waitpid(started.pid, nullptr, 0);
    }
  }

  std::filesystem::path home() const { return scratch_.path() / "home"; }
  std::filesystem::path data_folder() const { return scratch_.path() / "data" / kPackageId; }
  std::string authority() const { return "127.0.0.1:" + std::to_string(port_); }

  // PATH names a folder that is never created, so the program finds no browser there; only
  // KELDRA_BROWSER names one. Passing nullopt leaves the program without any browser.
  std::vector<std::string> environment(const std::optional<std::filesystem::path>& browser) const {
    std::vector<std::string> env = {"HOME=" + home().string(),
                                    "XDG_DATA_HOME=" + (scratch_.path() / "data").string(),
                                    "KELDRA_WINDOW_PORT=" + std::to_string(port_),
                                    "KELDRA_TEST_RECORDS=" + records_.string(),
                                    "PATH=" + (scratch_.path() / "empty").string()};
    if (browser) env.push_back("KELDRA_BROWSER=" + browser->string());
    return env;
  }

  // Starts the program with `environment`; its process id, and where its error stream goes.
  Started start(const std::vector<std::string>& environment) {
    std::vector<char*> env;
    // The pointers point into the caller's vector, which outlives the spawn; exec only reads them.
    for (const auto& v : environment) env.push_back(const_cast<char*>(v.c_str()));
    env.push_back(nullptr);
    std::string binary = KELDRA_HOST_BINARY;
    std::string option = "--window=browser";
    char* argv[] = {binary.data(), option.data(), nullptr};
    // Each start writes its error stream to its own file, stderr-0, stderr-1, …, numbered by how
    // many starts came before it.
    Started started{-1, scratch_.path() / ("stderr-" + std::to_string(started_.size()))};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input and output go to /dev/null; only the error stream is kept, for the messages the tests
    // look for.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, started.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The built binary is spawned directly without a PATH search, not through HostProgram, so this
    // suite always runs the native program.
    const int rc = posix_spawn(&started.pid, binary.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0);
    // Recorded before returning, so TearDown kills and reaps it even when the test fails early.
    started_.push_back(started);
    return started;
  }

  // The exit code once the program ended within `limit`; nothing when it is still running.
  static std::optional<int> ending(pid_t pid, std::chrono::milliseconds limit) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the program runs and its pid once it has ended and
    // been reaped. Death by a signal is reported as -1.
    const bool ended = wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit);
    if (!ended) return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The window started and its browser given its arguments: those of the last browser start.
  std::vector<std::string> start_window() {
    start(environment(browser_));
    return wait_for_browser_start(1);
  }

  std::vector<std::string> wait_for_browser_start(std::size_t count) {
    // Each browser start's first argument begins with "--app=", so counting those lines counts
    // starts.
    const auto launches = [&] {
      std::size_t n = 0;
      for (const auto& line : lines_of(read_file(records_ / "arguments"))) n += line.starts_with("--app=");
      return n;
    };
    EXPECT_TRUE(wait_until([&] { return launches() >= count; }, 10s)) << "browser never started";
    const auto all = lines_of(read_file(records_ / "arguments"));
    std::size_t last = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].starts_with("--app=")) last = i;
    }
    return {all.begin() + static_cast<std::ptrdiff_t>(last), all.end()};
  }

  // The page address the browser was told to open, from its origin on.
  std::string launch_target(const std::vector<std::string>& arguments) const {
    const std::string prefix = "--app=http://" + authority();
    EXPECT_FALSE(arguments.empty());
    EXPECT_TRUE(arguments.front().starts_with(prefix)) << arguments.front();
    return arguments.front().substr(prefix.size());
  }

  // Sends one HTTP/1.1 GET with the window's own Host and any extra header lines; the final "\r\n"
  // ends the head.
  Answer get(const std::string& target, const std::string& headers = "") const {
    return parse_answer(
        send_raw(port_, "GET " + target + " HTTP/1.1\r\nHost: " + authority() + "\r\n" + headers + "\r\n").received);
  }

  // No Host is added here: the caller's headers set Host, Origin and Cookie, which the refusal
  // cases vary one at a time.
  Answer post(const std::string& target, const std::string& body, const std::string& headers) const {
    return parse_answer(send_raw(port_, "POST " + target + " HTTP/1.1\r\n" + headers +
                                            "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body)
                            .received);
  }

  // The session cookie ("keldra-session=…") the launch address gives the browser.
  std::string session_cookie(const std::string& target) const {
    // Using the launch address spends its token, so this works once per launch address.
    const Answer answer = get(target);
    EXPECT_EQ(answer.status, 303) << answer.head;
    const std::string head = answer.head;
    const auto at = head.find("Set-Cookie: keldra-session=");
    EXPECT_NE(at, std::string::npos) << head;
    const auto start = at + std::string_view("Set-Cookie: ").size();
    // Keeps "keldra-session=<value>" up to the first ';', dropping Path, HttpOnly and SameSite,
    // ready to send back in a Cookie header.
    return head.substr(start, head.find(';', start) - start);
  }

  // A page's keep-alive request, answered and held open; the socket, for the test to close.
  int open_keep_alive(const std::string& cookie) const {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET /_keldra/vie HTTP/1.1\r\nHost: " + authority() + "\r\nCookie: " + cookie + "\r\n\r\n";
    EXPECT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    std::string received;
    char chunk[512];
    // Reads until a blank line "\n\n" appears after the end of the HTTP head, that is, until the
    // first event of the stream has arrived, or until the connection ends.
    while (received.find("\n\n", received.find("\r\n\r\n") + 4) == std::string::npos) {
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      received.append(chunk, static_cast<std::size_t>(n));
    }
    EXPECT_TRUE(received.starts_with("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\n")) << received;
    // The socket stays open so the page counts as held; the caller decides when to close it.
    return fd;
  }

  ScratchFolder scratch_;
  std::filesystem::path records_;
  std::filesystem::path browser_;
  std::uint16_t port_ = 0;
  std::vector<Started> started_;
};

// The same save request the stdio tests send, as a raw body for the bridge's POST.
const std::string kSave =
    R"({"cmd":"enregistrer_fichier_local","args":{"dossierApp":"KELDRA Gymora","nomFichier":"a.txt",)"
    R"("contenuBase64":"QUJD","ouvrirApres":false}})";

TEST_F(BrowserWindow, StartsTheBrowserInAppModeOnItsOwnPrivateProfile) {
  const auto arguments = start_window();
  const auto profile = data_folder() / "navigateur";
  // Exactly five arguments: the launch address, then a private profile folder and three fixed
  // flags. The token in the address is 64 characters long.
  ASSERT_EQ(arguments.size(), 5u);
  EXPECT_TRUE(launch_target(arguments).starts_with("/_keldra/ouvrir?jeton="));
  EXPECT_EQ(launch_target(arguments).size(), std::string("/_keldra/ouvrir?jeton=").size() + 64);
  EXPECT_EQ(std::vector<std::string>(arguments.begin() + 1, arguments.end()),
            (std::vector<std::string>{"--user-data-dir=" + profile.string(), "--no-first-run",
                                      "--no-default-browser-check", "--window-size=1200,800"}));
  // Only the owner may read, write or enter the profile folder (mode 0700).
  EXPECT_EQ(std::filesystem::status(profile).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST_F(BrowserWindow, TheLaunchTokenIsTradedOnceForAHiddenSessionCookieThenTheCleanAddress) {
  const std::string target = launch_target(start_window());
  const Answer launch = get(target);
  EXPECT_EQ(launch.status, 303);
  EXPECT_EQ(lan::testing::header_value(launch, "Location"), "/");
  // The session cookie is HttpOnly, so the page's scripts cannot read it. The keldra-fenetre=linux
  // cookie lacks HttpOnly and stays readable.
  EXPECT_NE(launch.head.find("; Path=/; HttpOnly; SameSite=Strict\r\n"), std::string::npos) << launch.head;
  EXPECT_NE(launch.head.find("Set-Cookie: keldra-fenetre=linux; Path=/; SameSite=Strict\r\n"), std::string::npos);
  EXPECT_EQ(launch.body, "");

  // A token works once. A second use, or a token never handed out, is answered 403.
  EXPECT_EQ(get(target).status, 403) << "a used token opens nothing";
  EXPECT_EQ(get("/_keldra/ouvrir?jeton=" + std::string(64, '0')).status, 403);

  const Answer page = get("/");
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<html"), std::string::npos);
  EXPECT_NE(lan::testing::header_value(page, "Content-Security-Policy").find("default-src 'self'"), std::string::npos);
  // Any in-page address serves the same interface page, so reloading on a deep address still loads
  // the application.
  EXPECT_EQ(get("/rejoindre-equipe").body, page.body) << "in-page addresses reload the interface";
}

TEST_F(BrowserWindow, OnlyTheWindowsOwnPageMayCallTheBridge) {
  const std::string cookie = session_cookie(launch_target(start_window()));
  const std::string session = cookie.substr(cookie.find('=') + 1);
  // The session secret is 64 characters. Each refused case below lacks exactly one thing a genuine
  // call has.
  ASSERT_EQ(session.size(), 64u);
  const std::string own_host = "Host: " + authority() + "\r\n";
  const std::string own_origin = "Origin: http://" + authority() + "\r\n";
  const std::string json = "Content-Type: application/json\r\n";
  struct Case {
    const char* name;
    std::string headers;
  };
  const Case refused[] = {
      {"no secret", own_host + own_origin + json},
      {"a wrong secret", own_host + own_origin + json + "Cookie: keldra-session=" + std::string(64, 'a') + "\r\n"},
      {"the launch address's mark only", own_host + json + "Cookie: keldra-fenetre=linux\r\n"},
      {"another Host", "Host: localhost:" + std::to_string(port_) + "\r\n" + json + "Cookie: " + cookie + "\r\n"},
      {"a rebound name", "Host: evil.example:" + std::to_string(port_) + "\r\n" + json + "Cookie: " + cookie + "\r\n"},
      {"no Host", json + "Cookie: " + cookie + "\r\n"},
      {"another Origin", own_host + "Origin: https://evil.example\r\n" + json + "Cookie: " + cookie + "\r\n"},
      {"an opaque Origin", own_host + "Origin: null\r\n" + json + "Cookie: " + cookie + "\r\n"},
      {"a cross-site form post",
       own_host + "Origin: https://evil.example\r\nContent-Type: application/x-www-form-urlencoded\r\n"},
  };
  for (const auto& c : refused) {
    const Answer answer = post("/_keldra/pont", kSave, c.headers);
    EXPECT_EQ(answer.status, 403) << c.name;
    // A refused answer must not echo the session secret back.
    EXPECT_EQ(answer.body.find(session), std::string::npos) << c.name;
  }
  EXPECT_FALSE(std::filesystem::exists(home() / "Documents" / "KELDRA Gymora")) << "a refused call wrote a file";

  // The keep-alive stream checks the session too.
  const Answer keep_alive = get("/_keldra/vie", "Cookie: keldra-session=" + std::string(64, 'a') + "\r\n");
  EXPECT_EQ(keep_alive.status, 403);

  const Answer saved = post("/_keldra/pont", kSave, own_host + own_origin + json + "Cookie: " + cookie + "\r\n");
  EXPECT_EQ(saved.status, 200) << saved.head;
  EXPECT_EQ(saved.body, R"({"ok":")" + (home() / "Documents" / "KELDRA Gymora" / "a.txt").string() + R"("})");
  EXPECT_EQ(read_file(home() / "Documents" / "KELDRA Gymora" / "a.txt"), "ABC");
  // Own Host and the session cookie with no Origin header reach the bridge: the broken body gets
  // the bridge's JSON error instead of a 403.
  EXPECT_EQ(post("/_keldra/pont", "{", own_host + "Cookie: " + cookie + "\r\n").body,
            R"({"erreur":"Requête illisible : JSON invalide"})");
}

TEST_F(BrowserWindow, AnotherStartOpensOneMoreWindowOnTheRunningApplicationAndEnds) {
  const std::string first = launch_target(start_window());
  const Started second = start(environment(browser_));
  // The second start ends with 0, having had the running window open another browser with a fresh
  // launch token that still works.
  EXPECT_EQ(ending(second.pid, 10s), 0) << read_file(second.errors);
  const std::string another = launch_target(wait_for_browser_start(2));
  EXPECT_NE(another, first);
  EXPECT_EQ(get(another).status, 303);

  // Asking the running window for another window with a wrong bearer secret is refused.
  const Answer stranger = post("/_keldra/fenetre", "", "Host: " + authority() + "\r\nAuthorization: Bearer " +
                                                           std::string(64, 'b') + "\r\n");
  EXPECT_EQ(stranger.status, 403);
  const auto token_file = data_folder() / "fenetre-navigateur.jeton";
  // The file holding that secret may be read and written only by its owner (mode 0600).
  EXPECT_EQ(std::filesystem::status(token_file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(BrowserWindow, APortHeldByAnotherProgramIsRefusedInFrenchNeverSwapped) {
  // Another socket listens on the window's port before the program starts.
  const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port_);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(holder, 4), 0);
  const Started run = start(environment(browser_));
  // The holder is closed only after the program has ended or the wait has timed out, so the port
  // stays taken throughout.
  const auto code = ending(run.pid, 15s);
  ::close(holder);
  // The program ends with 1 and a French message rather than moving to another port, and it starts
  // no browser.
  EXPECT_EQ(code, 1);
  EXPECT_NE(read_file(run.errors).find("le port " + std::to_string(port_) +
                                       " de la fenêtre est déjà utilisé par un autre programme"),
            std::string::npos)
      << read_file(run.errors);
  EXPECT_FALSE(std::filesystem::exists(records_ / "arguments")) << "a browser was started";
}

TEST_F(BrowserWindow, WithoutABrowserItSaysWhatToInstall) {
  const Started run = start(environment(std::nullopt));
  // With no KELDRA_BROWSER and nothing on PATH, the program ends with 1 and says to install
  // Chromium.
  EXPECT_EQ(ending(run.pid, 10s), 1);
  EXPECT_NE(read_file(run.errors).find("installez Chromium"), std::string::npos) << read_file(run.errors);
}

TEST_F(BrowserWindow, TheHostEndsWithItsBrowser) {
  const std::string cookie = session_cookie(launch_target(start_window()));
  const int page = open_keep_alive(cookie);
  // With a page's keep-alive stream held open, the host is still running a second later.
  EXPECT_EQ(ending(started_.front().pid, 1s), std::nullopt) << "ended with its window open";
  // The browser's end closes its page's connections with it.
  for (const auto& pid : lines_of(read_file(records_ / "pids"))) ::kill(std::stoi(pid), SIGKILL);
  ::close(page);
  // Killing the browser and closing the page's socket ends the host with 0 within five seconds.
  EXPECT_EQ(ending(started_.front().pid, 5s), 0) << "still running past its browser";
}

TEST_F(BrowserWindow, TheHostEndsWhenNoPageHeldOnForTenSecondsThoughItsBrowserRuns) {
  const std::string cookie = session_cookie(launch_target(start_window()));
  ::close(open_keep_alive(cookie));
  const auto left = std::chrono::steady_clock::now();
  // Still running at nine seconds, and ended with 0 within four more.
  EXPECT_EQ(ending(started_.front().pid, 9s), std::nullopt) << "ended within the grace";
  EXPECT_EQ(ending(started_.front().pid, 4s), 0);
  // Measured from the socket's close: at least ten seconds passed before the host ended.
  EXPECT_GE(std::chrono::steady_clock::now() - left, 10s);
}

}  // namespace
}  // namespace keldra_gymora
