// The two update commands of the test host, through --bridge-stdio, against an HTTPS server on
// 127.0.0.1 (openssl s_server serving prepared responses) whose certificate comes from an authority
// made for this run. The addresses stay those of the maker's site, so the real checks apply.
// The same table runs against the Windows test host under Wine (KELDRA_HOST_COMMAND, see
// host_program.hpp), whose WinHTTP client takes the same test switches.

#include "tests/host_program.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

extern char** environ;

namespace keldra_gymora {
namespace {

using nlohmann::json;
using testing::HostProgram;
using testing::read_file;
using testing::ScratchFolder;
using testing::write_file;

namespace fs = std::filesystem;

// Routed by KELDRA_TEST_CONNECT_TO to the per-test CountingListener and also listed in the server
// certificate, so a test that ends with a zero connection count shows the client refused this host
// before connecting.
constexpr std::string_view kOtherHost = "autre.example";
// Served from www/telechargements/installeur, and also the target of the telechargements/derniere
// redirect.
const std::string kInstallerUrl = "https://keldra.com/telechargements/installeur";

// Starts argv in `cwd` with exactly `env`, stdin from `in`, stdout to `out` and stderr beside it.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& in,
            const fs::path& out, const fs::path& cwd) {
  // posix_spawn takes non-const char pointers; the strings in argv and env stay alive for the
  // whole call, and each list ends with the null entry it requires.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The directory change happens only in the child, through a non-portable extension (the _np
  // suffix), and leaves the test process's own working directory untouched.
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // stderr goes to the same name with ".err" appended, which the tests print when a step fails.
  posix_spawn_file_actions_addopen(&actions, 2, (out.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  // The spawnp variant resolves a bare program name such as "openssl" through PATH; a nonzero rc
  // is an error number, reported to callers only as -1.
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int run_to_end(const std::vector<std::string>& argv, const fs::path& folder) {
  // The child gets only PATH, its stdin from /dev/null, and its output in commande.log inside
  // `folder`, overwritten on each run.
  const pid_t pid = spawn(argv, {"PATH=/usr/bin:/bin"}, "/dev/null", folder / "commande.log", folder);
  int status = -1;
  if (pid > 0) waitpid(pid, &status, 0);
  // If spawning failed, status stays -1, which Linux does not report as a normal exit, so -1 is
  // returned as well.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A port that was free a moment ago on 127.0.0.1.
int free_port() {
  // Binding to port 0 lets the kernel pick a free port; getsockname reads it back, and the socket
  // is closed so s_server can bind that port.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// A successful connect means something is listening; SetUpTestSuite polls this until s_server is
// up.
bool accepts_connections(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

std::string response(std::string_view status_line, std::string_view headers, std::string_view body) {
  // Each header in `headers` must already end with \r\n. For example, response("200 OK", "", "ab")
  // gives "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nab".
  return "HTTP/1.0 " + std::string(status_line) + "\r\n" + std::string(headers) +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

// With a body, as servers send one: it must never reach the file or the answer.
std::string redirect_to(std::string_view location) {
  return response("302 Found", "Location: " + std::string(location) + "\r\n", "<p>Déplacé</p>");
}

// Stands for the other host: counts the connections it receives and closes each at once, so
// nothing can be fetched from it.
class CountingListener {
 public:
  // The socket is bound to port 0 on loopback so the kernel picks the port, which port() then
  // reports for KELDRA_TEST_CONNECT_TO.
  CountingListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 16);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        // The 50 ms poll timeout bounds how long the thread takes to see stop_ once the destructor
        // sets it.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        // Each connection is counted as soon as it is accepted, even though it is closed at once.
        ++connections_;
        ::close(client);
      }
    });
  }
  CountingListener(const CountingListener&) = delete;
  CountingListener& operator=(const CountingListener&) = delete;
  // Stop, join, then close: the socket is closed only after the thread can no longer poll or
  // accept on it.
  ~CountingListener() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  int port() const { return port_; }
  int connections() const { return connections_; }

 private:
  int fd_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// The stand-in installer of the build under test: the Windows one under Wine.
std::string fake_installer() {
  // A non-empty KELDRA_FAKE_INSTALLER in the environment overrides the path fixed at build time;
  // an empty value counts as unset.
  const char* windows = std::getenv("KELDRA_FAKE_INSTALLER");
  return windows != nullptr && *windows != '\0' ? windows : KELDRA_FAKE_INSTALLER;
}

// The HTTPS server and its files are built once per suite and shared by every test; each test gets
// a fresh home folder, CountingListener and HostProgram.
class UpdateOverHttps : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_folder_ = std::make_unique<ScratchFolder>();
    const fs::path& dir = server_folder_->path();
    // Both keys use the elliptic curve P-256, which openssl names prime256v1.
    const std::string ec = "ec_paramgen_curve:prime256v1";
    // A self-signed authority valid for two days; call() points the host at it through
    // KELDRA_TEST_AUTHORITY.
    ASSERT_EQ(run_to_end({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "ca.key",
                          "-out", "ca.pem", "-days", "2", "-subj", "/CN=Autorite de test"},
                         dir),
              0);
    ASSERT_EQ(run_to_end({"openssl", "req", "-newkey", "ec", "-pkeyopt", ec, "-nodes", "-keyout", "serveur.key", "-out",
                          "serveur.csr", "-subj", "/CN=keldra.com"},
                         dir),
              0);
    write_file(dir / "ext.cnf",
               "subjectAltName=DNS:keldra.com,DNS:www.keldra.com,DNS:" + std::string(kOtherHost) + "\n");
    ASSERT_EQ(run_to_end({"openssl", "x509", "-req", "-in", "serveur.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                          "-CAcreateserial", "-out", "serveur.pem", "-days", "2", "-extfile", "ext.cnf"},
                         dir),
              0);

    // Each file holds the whole answer, status line and headers included; a query is part of the name.
    const fs::path www = dir / "www";
    // Slashes inside a query still split the stored name into folders, so these parent folders
    // must exist before the files are written.
    fs::create_directories(www / "wp-json/keldra/v2/update");
    fs::create_directories(www / "index.php?rest_route=/keldra/v2/update");
    fs::create_directories(www / "telechargements");
    // The body is padded with a newline and spaces; the first test expects it back trimmed.
    write_file(www / "wp-json/keldra/v2/update/manifest?app=gymora&platform=linux",
               response("200 OK", "Content-Type: application/json\r\n", "\n  {\"latest_version\":\"2.2.0\"}\n"));
    write_file(www / "index.php?rest_route=/keldra/v2/update/manifest",
               response("404 Not Found", "Content-Type: text/html\r\n", "<h1>Introuvable</h1>"));
    write_file(www / "wp-json/keldra/v2/update/manifest?ailleurs", redirect_to("https://autre.example/manifest"));
    // Sits at the path the ?ailleurs redirect names, so an answer carrying "piege" would show that
    // redirect had been followed.
    write_file(www / "manifest", response("200 OK", "", "{\"piege\":true}"));
    write_file(www / "wp-json/keldra/v2/update/manifest?deplace",
               redirect_to("/wp-json/keldra/v2/update/manifest?app=gymora&platform=linux"));
    // Redirects to itself, so following it never ends; the expected answer reports more than 5
    // redirects.
    write_file(www / "wp-json/keldra/v2/update/manifest?boucle", redirect_to("/wp-json/keldra/v2/update/manifest?boucle"));
    // 300 Kio of 'x' (307200 bytes) plus the JSON around it exceeds the 256 Kio (262144 bytes)
    // limit named in the expected error.
    write_file(www / "wp-json/keldra/v2/update/manifest?enorme",
               response("200 OK", "Content-Type: application/json\r\n",
                        "{\"message\":\"" + std::string(300 * 1024, 'x') + "\"}"));

    const std::string installer = read_file(fake_installer());
    // sha256_of runs sha256sum inside server_folder_, so it can only be called after that folder
    // exists.
    installer_sha256_ = sha256_of(fake_installer());
    write_file(www / "telechargements/installeur", response("200 OK", "", installer));
    write_file(www / "telechargements/derniere", redirect_to(kInstallerUrl));
    // The digest is taken over the 800-byte prefix itself, so the download's digest check passes
    // and the expected refusal must come from another check of the file.
    write_file(dir / "court", installer.substr(0, 800));
    short_sha256_ = sha256_of(dir / "court");
    write_file(www / "telechargements/court", response("200 OK", "", installer.substr(0, 800)));
    // If the host ever ran this script, it would touch $HOME/installeur-lance, the Linux marker,
    // and fail the no-start checks.
    write_file(www / "telechargements/script",
               response("200 OK", "", "#!/bin/sh\ntouch \"$HOME/installeur-lance\"\n" + std::string(4000, '#')));
    write_file(www / "telechargements/absent", response("404 Not Found", "", "<h1>Introuvable</h1>" + std::string(2000, ' ')));
    write_file(www / "telechargements/ailleurs", redirect_to("https://autre.example/telechargements/installeur"));
    write_file(www / "telechargements/en-clair", redirect_to("http://keldra.com/telechargements/installeur"));
    write_file(www / "telechargements/boucle", redirect_to("https://www.keldra.com/telechargements/boucle"));
    // The server closes the connection after the first half of what it announced.
    write_file(www / "telechargements/coupe", "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(installer.size()) +
                                                   "\r\n\r\n" + installer.substr(0, installer.size() / 2));
    installer_size_ = installer.size();

    port_ = free_port();
    // s_server runs with www as its working directory, so -HTTP serves request paths as files
    // under it; its errors land in serveur.log.err.
    server_ = spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port_), "-cert",
                     (dir / "serveur.pem").string(), "-key", (dir / "serveur.key").string(), "-HTTP", "-quiet"},
                    {"PATH=/usr/bin:/bin"}, "/dev/null", dir / "serveur.log", www);
    ASSERT_GT(server_, 0);
    // Waits up to 100 × 50 ms = 5 s for the server to accept, then fails with its error log.
    for (int i = 0; i < 100 && !accepts_connections(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(accepts_connections(port_)) << read_file(dir / "serveur.log.err");
  }

  static void TearDownTestSuite() {
    // SIGTERM stops s_server, and waitpid reaps it before its folder is removed.
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
    server_folder_.reset();
  }

  static std::string sha256_of(const fs::path& file) {
    const fs::path out = server_folder_->path() / "empreinte";
    // The file is passed as $0 so sh needs no quoting of it; sha256sum's output starts with the 64
    // lowercase hex digits kept below.
    run_to_end({"sh", "-c", "sha256sum \"$0\" > empreinte", file.string()}, server_folder_->path());
    return read_file(out).substr(0, 64);
  }

  fs::path home() const { return home_.path(); }
  // The host's update folder, given XDG_DATA_HOME=home()/data as set in call().
  fs::path update_folder() const { return home() / "data" / "KELDRA" / "updates"; }

  // One request through a fresh test host; its one answer.
  // `extra_env`: the test host's own switches, such as a fault in the middle of a body ("" for none).
  json call(const std::string& command, const json& args, const std::vector<std::string>& extra_env = {}) {
    // The request goes in as a single JSON line read from stdin.
    write_file(home() / "in", json{{"cmd", command}, {"args", args}}.dump() + "\n");
    const fs::path authority = server_folder_->path() / "ca.pem";
    // KELDRA_TEST_CONNECT_TO reads like libcurl's connect-to list: kOtherHost on port 443 goes to
    // the CountingListener, and the entry with empty host and port sends every other name to
    // s_server.
    std::vector<std::string> env = {"XDG_DATA_HOME=" + (home() / "data").string(), "PATH=/usr/bin:/bin",
                                    "KELDRA_TEST_CONNECT_TO=" + std::string(kOtherHost) + ":443:127.0.0.1:" +
                                        std::to_string(other_host_.port()) + ",::127.0.0.1:" + std::to_string(port_)};
    // Wine reaches the Unix file system through its Z: drive.
    env.push_back("KELDRA_TEST_AUTHORITY=" + std::string(program_.under_wine() ? "Z:" : "") + authority.string());
    // Empty entries are skipped, which lets a case write "" for no switch.
    for (const auto& variable : extra_env) {
      if (!variable.empty()) env.push_back(variable);
    }
    const pid_t pid = spawn(program_.argv({"--bridge-stdio"}), program_.environment(home(), env), home() / "in",
                            home() / "out", home());
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    // Refusals come back as JSON answers, so the host is expected to exit 0 in every case; its
    // stderr is shown otherwise.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file(home() / "out.err");
    std::string out = read_file(home() / "out");
    // No output gives a null json rather than a parse exception, so the comparison fails with a
    // readable value.
    return out.empty() ? json() : json::parse(out);
  }

  json download(const std::string& url, const std::string& name, const std::string& sha256, std::uint64_t size = 0,
                const std::vector<std::string>& extra_env = {}) {
    return call("telecharger_et_lancer_maj_exe",
                {{"url", url}, {"nomFichier", name}, {"sha256Attendu", sha256}, {"tailleOctets", size}}, extra_env);
  }

  // The error_code overload makes a missing update folder count as empty.
  std::vector<std::string> files_left() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(update_folder(), ec)) names.push_back(entry.path().filename());
    return names;
  }

  // The stand-in installer leaves this marker when it runs, detached from the host (on Windows in its
  // local data folder, HOME/data under Wine).
  fs::path installer_marker() const { return program_.under_wine() ? home() / "data" / "installeur-lance" : home() / "installeur-lance"; }

  bool installer_ran() const {
    const fs::path marker = installer_marker();
    // The installer runs detached, so the marker may appear after the host exits; this waits up to
    // 5 s.
    for (int i = 0; i < 100 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(marker);
  }

  // Suite-wide state, written once in SetUpTestSuite and read by every test.
  static inline std::unique_ptr<ScratchFolder> server_folder_;
  static inline pid_t server_ = -1;
  static inline int port_ = 0;
  static inline std::string installer_sha256_;
  static inline std::string short_sha256_;
  static inline std::uint64_t installer_size_ = 0;
  // Per-test members: each test starts with an empty home and a zero connection count.
  ScratchFolder home_;
  CountingListener other_host_;
  HostProgram program_{KELDRA_UPDATE_TEST_HOST};
};

TEST_F(UpdateOverHttps, ManifestAnswersComeBackWithTheirStatusAndTrimmedBody) {
  const struct {
    std::string url;
    json answer;  // {"ok": result text} or {"erreur": ...}
  } cases[] = {
      {"https://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora&platform=linux",
       {{"status", 200}, {"body", "{\"latest_version\":\"2.2.0\"}"}, {"error", ""}}},
      {"https://keldra.com/index.php?rest_route=/keldra/v2/update/manifest",
       {{"status", 404}, {"body", "<h1>Introuvable</h1>"}, {"error", ""}}},
      {"https://keldra.com/wp-json/keldra/v2/update/manifest?ailleurs",
       {{"erreur", "Destination manifeste non autorisée (UNI-33)."}}},
      {"https://keldra.com/wp-json/keldra/v2/update/manifest?enorme",
       {{"status", 200},
        {"body", ""},
        {"error", "Réponse du service de mise à jour trop volumineuse (plus de 256 Kio) : ignorée."}}},
      {"http://www.keldra.com/wp-json/keldra/v2/update/manifest?app=gymora&platform=linux",
       {{"erreur", "Destination manifeste non autorisée (UNI-33)."}}},
      {"https://autre.example/wp-json/keldra/v2/update/manifest?app=gymora&platform=linux",
       {{"erreur", "Destination manifeste non autorisée (UNI-33)."}}},
  };
  for (const auto& c : cases) {
    const json answer = call("verifier_manifeste_maj_http", {{"url", c.url}});
    // Refusals are compared whole; accepted answers carry the result as JSON text under "ok",
    // which is parsed before comparing.
    if (c.answer.contains("erreur")) {
      EXPECT_EQ(answer, c.answer) << c.url;
    } else {
      ASSERT_TRUE(answer.contains("ok") && answer["ok"].is_string()) << c.url << " " << answer.dump();
      EXPECT_EQ(json::parse(answer["ok"].get<std::string>()), c.answer) << c.url;
    }
  }
}

TEST_F(UpdateOverHttps, EveryRefusedDownloadLeavesNoFileAndStartsNothing) {
  // Well-formed 64 hex digits that match no file, unlike the 63-character digest below, which is
  // malformed.
  const std::string bad_digest(64, '0');
  const struct {
    std::string url;
    std::string sha256;
    std::string error;
  } cases[] = {
      {"http://keldra.com/telechargements/installeur", installer_sha256_,
       "Destination de téléchargement non autorisée (UNI-33)."},
      {"https://autre.example/telechargements/installeur", installer_sha256_,
       "Destination de téléchargement non autorisée (UNI-33)."},
      {kInstallerUrl, installer_sha256_.substr(0, 63), "Empreinte SHA-256 attendue invalide."},
      {"https://keldra.com/telechargements/absent", installer_sha256_,
       "Téléchargement interrompu. Appuyez sur Réessayer."},
      {"https://keldra.com/telechargements/ailleurs", installer_sha256_,
       "Destination de téléchargement non autorisée (UNI-33)."},
      {"https://keldra.com/telechargements/en-clair", installer_sha256_,
       "Destination de téléchargement non autorisée (UNI-33)."},
      {"https://keldra.com/telechargements/court", short_sha256_,
       "Installeur invalide supprimé automatiquement. Vos données sont intactes."},
      {"https://keldra.com/telechargements/script", installer_sha256_,
       "Installeur invalide supprimé automatiquement. Vos données sont intactes."},
      {kInstallerUrl, bad_digest,
       "Contrôle SHA-256 refusé : fichier supprimé automatiquement. Vos données sont intactes."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download(c.url, "setup", c.sha256), (json{{"erreur", c.error}})) << c.url;
    // After every refusal the update folder must hold nothing, not even a partial file.
    EXPECT_EQ(files_left(), std::vector<std::string>{}) << c.url;
  }
  // Checked once at the end: none of the cases may have started anything.
  EXPECT_FALSE(fs::exists(installer_marker()));
}

TEST_F(UpdateOverHttps, ADownloadStoppedMidwayLeavesNoFileWhateverStoppedIt) {
  const std::string too_large =
      "Installeur plus volumineux qu'annoncé : téléchargement arrêté et fichier supprimé. Vos données sont intactes.";
  const struct {
    std::string what;
    std::string url;
    // Sent as tailleOctets. In the second case, an installer of 10100 bytes is announced as
    // 10100*100/101-1 = 9999; 1 % over that is 10098.99, just below the real 10100.
    std::uint64_t announced;
    // Extra host switches per case; "" means none, since call() drops empty entries.
    std::vector<std::string> env;
    std::string error;
  } cases[] = {
      {"larger than announced", kInstallerUrl, installer_size_ / 4, {}, too_large},
      {"just past announced + 1 %", kInstallerUrl, installer_size_ * 100 / 101 - 1, {}, too_large},
      // Wine's WinHTTP waits for the time limit here, where Windows and libcurl see the cut at once.
      {"connection cut", "https://keldra.com/telechargements/coupe", 0,
       {program_.under_wine() ? "KELDRA_TEST_TIME_LIMIT_SECONDS=3" : ""},
       "Téléchargement interrompu. Appuyez sur Réessayer."},
      {"exception while receiving", kInstallerUrl, installer_size_, {"KELDRA_TEST_FAIL_AFTER_BYTES=4096"},
       "Tâche réseau interrompue : panne simulée pendant la réception"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(download(c.url, "setup", installer_sha256_, c.announced, c.env), (json{{"erreur", c.error}})) << c.what;
    EXPECT_EQ(files_left(), std::vector<std::string>{}) << c.what;
  }
  EXPECT_FALSE(fs::exists(installer_marker()));
}

TEST_F(UpdateOverHttps, EachRedirectIsCheckedBeforeItIsFollowed) {
  const std::string manifest = "https://keldra.com/wp-json/keldra/v2/update/manifest";
  const struct {
    std::string what;
    std::string command;
    std::string url;
    json answer;
  } cases[] = {
      {"manifest moved on the maker's site", "verifier_manifeste_maj_http", manifest + "?deplace",
       {{"ok", json{{"status", 200}, {"body", "{\"latest_version\":\"2.2.0\"}"}, {"error", ""}}.dump()}}},
      {"manifest sent to another host", "verifier_manifeste_maj_http", manifest + "?ailleurs",
       {{"erreur", "Destination manifeste non autorisée (UNI-33)."}}},
      {"manifest in a redirect loop", "verifier_manifeste_maj_http", manifest + "?boucle",
       {{"ok", json{{"status", 0}, {"body", ""}, {"error", "trop de redirections (plus de 5)"}}.dump()}}},
      {"installer sent to another host", "telecharger_et_lancer_maj_exe", "https://keldra.com/telechargements/ailleurs",
       {{"erreur", "Destination de téléchargement non autorisée (UNI-33)."}}},
      {"installer in a redirect loop", "telecharger_et_lancer_maj_exe", "https://keldra.com/telechargements/boucle",
       {{"erreur", "Téléchargement interrompu. Appuyez sur Réessayer."}}},
  };
  for (const auto& c : cases) {
    // The manifest command takes only the url; the download command takes the same fields as
    // download(), with a size of 0.
    const json args = c.command == "verifier_manifeste_maj_http"
                          ? json{{"url", c.url}}
                          : json{{"url", c.url}, {"nomFichier", "setup"}, {"sha256Attendu", installer_sha256_}, {"tailleOctets", 0}};
    EXPECT_EQ(call(c.command, args), c.answer) << c.what;
    EXPECT_EQ(files_left(), std::vector<std::string>{}) << c.what;
  }
  // Zero connections shows each redirect to kOtherHost was refused before any connection was
  // opened.
  EXPECT_EQ(other_host_.connections(), 0);
}

TEST_F(UpdateOverHttps, AVerifiedInstallerIsStartedUnderItsCleanedName) {
  const bool windows = program_.under_wine();
  const struct {
    std::string url;
    std::string name;
    std::string stored;  // by the Linux build; the Windows one adds ".exe" instead of ".run"
    std::string stored_on_windows;
  } cases[] = {
      {kInstallerUrl, "mise-à-jour", "mise-_-jour.run", "mise-_-jour.exe"},
      {kInstallerUrl, "SETUP.EXE", "SETUP.EXE.run", "SETUP.EXE"},
      {kInstallerUrl, " ... ", "keldra-update-setup.run", "keldra-update-setup.exe"},
      {"https://www.keldra.com/telechargements/derniere", "Gymora 2.2.RUN", "Gymora 2.2.RUN", "Gymora 2.2.RUN.exe"},
  };
  for (const auto& c : cases) {
    // Removing the marker first makes each case prove its own run.
    fs::remove(installer_marker());
    std::string upper = installer_sha256_;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The expected digest is sent upper-case with surrounding spaces and a newline, yet the
    // answer's sha256 must equal the lowercase one; only SETUP.EXE announces the exact size.
    const json answer = download(c.url, c.name, "  " + upper + "\n", c.name == "SETUP.EXE" ? installer_size_ : 0);
    ASSERT_TRUE(answer.contains("ok") && answer["ok"].is_string()) << c.name << " " << answer.dump();
    const json result = json::parse(answer["ok"].get<std::string>());
    const std::string stored = windows ? c.stored_on_windows : c.stored;
    EXPECT_EQ(result["ok"], true);
    EXPECT_EQ(result["path"], program_.local_data_path(home(), windows ? "KELDRA\\updates\\" + stored : "KELDRA/updates/" + stored));
    EXPECT_EQ(result["sha256"], installer_sha256_);
    EXPECT_EQ(result["message"], "Installeur " + std::string(windows ? "Windows" : "Linux") +
                                     " vérifié (SHA-256 conforme) et lancé. Vos données restent intactes sur cet appareil.");
    EXPECT_TRUE(installer_ran()) << c.name;
  }
  if (windows) return;
  struct stat info {};
  ASSERT_EQ(::stat(update_folder().c_str(), &info), 0);
  // On Linux the update folder must be owner-only, 0700.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace keldra_gymora
