// The built program, driven through --bridge-stdio with its own HOME, as scripts and benchmarks
// drive it. A stand-in xdg-open on PATH records every program start; "opens nothing" is checked by
// ending each run with one accepted link and finding only that one in the record.

#include "tests/scratch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace keldra_gymora {
namespace {

using nlohmann::json;
using testing::read_file;
using testing::ScratchFolder;
using testing::write_file;

class BridgeStdio : public ::testing::Test {
 protected:
  BridgeStdio() {
    std::filesystem::create_directories(home() / "bin");
    write_file(home() / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/ouvertures\"\n");
    std::filesystem::permissions(home() / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  }

  const std::filesystem::path& home() const { return scratch_.path(); }

  // Runs the program over the request lines; its answer lines.
  std::vector<json> run(const std::vector<json>& requests) {
    std::string input;
    for (const auto& r : requests) input += r.dump() + "\n";
    write_file(home() / "in", input);

    const std::string env_home = "HOME=" + home().string();
    const std::string env_config = "XDG_CONFIG_HOME=" + (home() / "config").string();
    const std::string env_path = "PATH=" + (home() / "bin").string() + ":/usr/bin:/bin";
    std::vector<char*> env = {const_cast<char*>(env_home.c_str()), const_cast<char*>(env_config.c_str()),
                              const_cast<char*>(env_path.c_str()), nullptr};
    std::string binary = KELDRA_HOST_BINARY;
    std::string flag = "--bridge-stdio";
    char* argv[] = {binary.data(), flag.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (home() / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (home() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::vector<json> answers;
    std::istringstream out(read_file(home() / "out"));
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    return answers;
  }

  // What the stand-in xdg-open received, one argument per line, once it has run.
  std::string openings() const {
    const auto log = home() / "ouvertures";
    for (int i = 0; i < 100 && !std::filesystem::exists(log); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::filesystem::exists(log) ? read_file(log) : "";
  }

  static inline const json kSentinel = {{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "https://wa.me/1"}}}};
  static inline const json kNothing = {{"ok", nullptr}};

  ScratchFolder scratch_;
};

TEST_F(BridgeStdio, SavesIntoDocumentsAndOpensNothing) {
  const json save = {{"cmd", "enregistrer_fichier_local"},
                     {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "a.txt"},
                               {"contenuBase64", "QUJD"}, {"ouvrirApres", false}}}};
  json incomplete = save;
  incomplete["args"].erase("ouvrirApres");
  const auto answers = run({incomplete, save, kSentinel});

  const auto path = home() / "Documents" / "KELDRA Gymora" / "a.txt";
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], json({{"erreur", "enregistrer_fichier_local : argument « ouvrirApres » manquant ou invalide"}}));
  EXPECT_EQ(answers[1], json({{"ok", path.string()}}));
  EXPECT_EQ(answers[2], kNothing);
  EXPECT_EQ(read_file(path), "ABC");
  EXPECT_EQ(openings(), "https://wa.me/1\n");
}

TEST_F(BridgeStdio, OpensTheSavedFileWithItsPathAsOneArgument) {
  const auto answers = run({{{"cmd", "enregistrer_fichier_local"},
                             {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "Reçu n°5 ; rm -rf.pdf"},
                                       {"contenuBase64", "QUJD"}, {"ouvrirApres", true}}}}});
  const auto path = home() / "Documents" / "KELDRA Gymora" / "Re_u n_5 _ rm -rf.pdf";
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], json({{"ok", path.string()}}));
  EXPECT_EQ(openings(), path.string() + "\n");
}

TEST_F(BridgeStdio, RefusesAForeignLinkAndOpensNothing) {
  const auto answers = run({{{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "http://wa.me/242060000000"}}}},
                            {{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "https://example.com/"}}}},
                            kSentinel});
  const json refused = {{"erreur", "Seule l'ouverture volontaire de WhatsApp est autorisée."}};
  EXPECT_EQ(answers, (std::vector<json>{refused, refused, kNothing}));
  EXPECT_EQ(openings(), "https://wa.me/1\n");
}

}  // namespace
}  // namespace keldra_gymora
