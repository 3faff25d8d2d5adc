// The built program, driven through --bridge-stdio with its own HOME, as scripts and benchmarks
// drive it (the Linux build, or the Windows one under Wine: see host_program.hpp). A stand-in
// xdg-open on PATH records every program start (Wine's shell hands files and links to it too);
// "opens nothing" is checked by ending each run with one accepted link and finding only that one in
// the record.

#include "tests/host_program.hpp"
#include "tests/scratch.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <chrono>
#include <thread>

extern char** environ;

namespace keldra_gymora {
namespace {

using nlohmann::json;
using testing::HostProgram;
using testing::read_file;
using testing::ScratchFolder;
using testing::write_file;

// Each test gets a fresh scratch folder as HOME and its own HostProgram. program_ is declared
// after scratch_, so it is destroyed first, and its finish() ends any Wine server for the prefix
// before scratch_ is torn down.
class BridgeStdio : public ::testing::Test {
 protected:
  BridgeStdio() {
    std::filesystem::create_directories(home() / "bin");
    // printf '%s\n' "$@" writes each argument on its own line and appends with >>, so one path
    // containing spaces stays on one line and several openings pile up in order.
    write_file(home() / "bin" / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$HOME/ouvertures\"\n");
    // Without the execute bit the PATH lookup would pass over the script, and the program would
    // reach the system's opener or none.
    std::filesystem::permissions(home() / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  }


  // HOME for the program is the scratch folder itself; environment() adds HOME=<this path> to
  // every run.
  const std::filesystem::path& home() const { return scratch_.path(); }

  // How the program names the file at `relative` under the Documents folder.
  std::string saved_path(const std::string& relative) const { return program_.documents_path(home(), relative); }

  // Runs the program over the request lines; its answer lines.
  std::vector<json> run(const std::vector<json>& requests) {
    // One request per line: dump() gives compact JSON with no inner line feed, so each request is
    // exactly one input line.
    std::string input;
    for (const auto& r : requests) input += r.dump() + "\n";
    write_file(home() / "in", input);

    auto env_strings = program_.environment(home(), {"XDG_CONFIG_HOME=" + (home() / "config").string(),
                                                     "PATH=" + (home() / "bin").string() + ":/usr/bin:/bin"});
    // These arrays point into env_strings and arguments, so both vectors must outlive the
    // posix_spawnp call. The trailing nullptr ends each list as exec requires.
    std::vector<char*> env;
    for (auto& variable : env_strings) env.push_back(variable.data());
    env.push_back(nullptr);
    auto arguments = program_.argv({"--bridge-stdio"});
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Standard input comes from HOME/in and standard output goes to HOME/out, truncated for each
    // run; standard error stays the test's own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, (home() / "in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (home() / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // argv[0] is the built program, or the first word of KELDRA_HOST_COMMAND (such as wine), which
    // is why the PATH-searching spawn is used.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(rc, 0);
    int status = -1;
    // Waiting for the exit before reading HOME/out means the answer file is complete; a nonzero
    // exit or a signal fails the test and prints the raw status.
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    const std::string output = read_file(home() / "out");
    EXPECT_EQ(output.find('\r'), std::string::npos) << "answer lines end with a bare line feed on every system";
    std::vector<json> answers;
    std::istringstream out(output);
    // Every output line must be one JSON answer; a line that is not JSON makes json::parse throw,
    // which fails the test.
    for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
    return answers;
  }

  // What the stand-in xdg-open received, one argument per line, once it has run. The shell creates
  // the log before printf writes into it: a log without its final line feed is still being written.
  std::string openings() const {
    // Polls up to 100 times at 50 ms, about five seconds in all. If no complete line ever appears,
    // it returns what it last read, possibly empty, and the comparison in the test then fails.
    const auto log = home() / "ouvertures";
    std::string content;
    for (int i = 0; i < 100; ++i) {
      content = std::filesystem::exists(log) ? read_file(log) : "";
      // A non-empty log ending in a line feed has its last argument fully written. An empty log
      // only means the shell has opened it so far.
      if (!content.empty() && content.back() == '\n') break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return content;
  }

  static inline const json kSentinel = {{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "https://wa.me/1"}}}};
  // The answer to an accepted link: ok with a null value.
  static inline const json kNothing = {{"ok", nullptr}};

  ScratchFolder scratch_;
  // KELDRA_HOST_BINARY comes from the build; HostProgram swaps it for KELDRA_HOST_COMMAND when
  // that variable is set.
  HostProgram program_{KELDRA_HOST_BINARY};
};

TEST_F(BridgeStdio, SavesIntoDocumentsAndOpensNothing) {
  const json save = {{"cmd", "enregistrer_fichier_local"},
                     {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "a.txt"},
                               {"contenuBase64", "QUJD"}, {"ouvrirApres", false}}}};
  json incomplete = save;
  incomplete["args"].erase("ouvrirApres");
  // The request without ouvrirApres comes first. Its error must not stop the program, so the save
  // and the sentinel after it still get their own answers.
  const auto answers = run({incomplete, save, kSentinel});

  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], json({{"erreur", "enregistrer_fichier_local : argument « ouvrirApres » manquant ou invalide"}}));
  EXPECT_EQ(answers[1], json({{"ok", saved_path("KELDRA Gymora/a.txt")}}));
  EXPECT_EQ(answers[2], kNothing);
  EXPECT_EQ(read_file(home() / "Documents" / "KELDRA Gymora" / "a.txt"), "ABC");
  // Only the sentinel is in the record. So neither the refused request nor the save with
  // ouvrirApres false opened anything.
  EXPECT_EQ(openings(), "https://wa.me/1\n");
}

TEST_F(BridgeStdio, OpensTheSavedFileWithItsPathAsOneArgument) {
  const auto answers = run({{{"cmd", "enregistrer_fichier_local"},
                             {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "Reçu n°5 ; rm -rf.pdf"},
                                       {"contenuBase64", "QUJD"}, {"ouvrirApres", true}}}}});
  // "Reçu n°5 ; rm -rf.pdf" is saved as "Re_u n_5 _ rm -rf.pdf": ç, ° and ; each become one
  // underscore, while spaces, letters, digits and '-' are kept.
  const auto path = saved_path("KELDRA Gymora/Re_u n_5 _ rm -rf.pdf");
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], json({{"ok", path}}));
  // One line equal to the whole path shows the opener got the path as a single argument, not split
  // at its spaces or run through a shell at the ';'.
  EXPECT_EQ(openings(), program_.opened_as(path) + "\n");
}

TEST_F(BridgeStdio, SavingTheSameNameAgainKeepsTheEarlierFiles) {
  std::vector<json> requests;
  // Three saves under one name, with contents ABC, ABCD and ABCDE, so each file on disk can be
  // told apart by what it holds.
  for (const char* content : {"QUJD", "QUJDRA==", "QUJDREU="}) {
    requests.push_back({{"cmd", "enregistrer_fichier_local"},
                        {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "Bilan.pdf"},
                                  {"contenuBase64", content}, {"ouvrirApres", false}}}});
  }
  const auto answers = run(requests);
  const std::vector<std::pair<std::string, std::string>> saved = {
      {"Bilan.pdf", "ABC"}, {"Bilan (2).pdf", "ABCD"}, {"Bilan (3).pdf", "ABCDE"}};
  ASSERT_EQ(answers.size(), saved.size());
  for (std::size_t i = 0; i < saved.size(); ++i) {
    EXPECT_EQ(answers[i], json({{"ok", saved_path("KELDRA Gymora/" + saved[i].first)}}));
    EXPECT_EQ(read_file(home() / "Documents" / "KELDRA Gymora" / saved[i].first), saved[i].second);
  }
  std::size_t files = 0;
  // Counting regular files in the folder: exactly three means nothing besides the three saved
  // files was left behind.
  for (const auto& e : std::filesystem::directory_iterator(home() / "Documents" / "KELDRA Gymora")) files += e.is_regular_file();
  EXPECT_EQ(files, saved.size()) << "no temporary file left";
}

TEST_F(BridgeStdio, NamesThatLookLikeWindowsPathsStayInsideDocuments) {
  struct Case {
    std::string folder, name, saved_as;
  };
  // Worked cases: "C:\Windows" becomes the folder "C__Windows" (colon and backslash each become
  // _), "..\.." collapses to "_", a ":flux" stream suffix becomes "_flux", and the leading "\\" of
  // a network path becomes "__".
  const std::vector<Case> cases = {
      {"C:\\Windows", "a.txt", "C__Windows/a.txt"},
      {"..\\..", "b.txt", "_/b.txt"},
      {"KELDRA Gymora", "c.txt:flux", "KELDRA Gymora/c.txt_flux"},
      {"KELDRA Gymora", "\\\\serveur\\partage\\d.txt", "KELDRA Gymora/__serveur_partage_d.txt"},
      {"KELDRA Gymora", "D:e.txt", "KELDRA Gymora/D_e.txt"},
  };
  std::vector<json> requests;
  for (const auto& c : cases) {
    requests.push_back({{"cmd", "enregistrer_fichier_local"},
                        {"args", {{"dossierApp", c.folder}, {"nomFichier", c.name},
                                  {"contenuBase64", "QUJD"}, {"ouvrirApres", false}}}});
  }
  const auto answers = run(requests);
  ASSERT_EQ(answers.size(), cases.size());
  std::vector<std::string> found;
  // Walks Documents recursively and keeps paths relative to it, so they compare directly with the
  // saved_as values.
  for (const auto& e : std::filesystem::recursive_directory_iterator(home() / "Documents")) {
    if (e.is_regular_file()) found.push_back(std::filesystem::relative(e.path(), home() / "Documents").string());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(answers[i], json({{"ok", saved_path(cases[i].saved_as)}})) << cases[i].name;
    EXPECT_EQ(read_file(home() / "Documents" / cases[i].saved_as), "ABC") << cases[i].name;
    expected.push_back(cases[i].saved_as);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected) << "no other file, no stream, nothing outside the Documents folder";
}

// Device names get a leading underscore whatever their case: NUL.pdf becomes _NUL.pdf, com1
// becomes _com1, and the folder aux becomes _aux. A 200-letter stem is cut to 116 letters with
// ".pdf" kept, so the name is 120 characters.
TEST_F(BridgeStdio, SavesUnderDeviceNamesAndOverlongNames) {
  const std::string long_stem(200, 'r');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"NUL.pdf", "_NUL.pdf"}, {"com1", "_com1"}, {long_stem + ".pdf", long_stem.substr(0, 116) + ".pdf"}};
  std::vector<json> requests;
  for (const auto& [name, saved_as] : cases) {
    requests.push_back({{"cmd", "enregistrer_fichier_local"},
                        {"args", {{"dossierApp", "aux"}, {"nomFichier", name},
                                  {"contenuBase64", "QUJD"}, {"ouvrirApres", false}}}});
  }
  const auto answers = run(requests);
  ASSERT_EQ(answers.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(answers[i], json({{"ok", saved_path("_aux/" + cases[i].second)}})) << cases[i].first;
    EXPECT_EQ(read_file(home() / "Documents" / "_aux" / cases[i].second), "ABC") << cases[i].first;
  }
}

TEST_F(BridgeStdio, AFolderThatCannotBeCreatedIsReportedInFrenchOnWindows) {
  // A regular file sits where the program's folder must go, so creating that folder fails.
  std::filesystem::create_directories(home() / "Documents");
  write_file(home() / "Documents" / "KELDRA Gymora", "a file where the folder should be");
  const auto answers = run({{{"cmd", "enregistrer_fichier_local"},
                             {"args", {{"dossierApp", "KELDRA Gymora"}, {"nomFichier", "a.txt"},
                                       {"contenuBase64", "QUJD"}, {"ouvrirApres", false}}}}});
  ASSERT_EQ(answers.size(), 1u);
  const std::string prefix = "Création dossier impossible : ";
  // value() gives an empty string when there is no erreur key, so a success answer fails the
  // prefix check and is printed.
  const std::string error = answers[0].value("erreur", "");
  ASSERT_TRUE(error.starts_with(prefix)) << answers[0];
  const std::string reason = error.substr(prefix.size());
  EXPECT_FALSE(reason.empty());
  // On Linux only the French prefix and a non-empty reason are checked. Under Wine the reason must
  // also match none of the C library's strerror texts for codes 1 to 199.
  if (!program_.under_wine()) return;
  // The C library's texts are English (and "Not a directory" for most failures there).
  for (int code = 1; code < 200; ++code) EXPECT_NE(reason, std::strerror(code)) << code;
}

TEST_F(BridgeStdio, RefusesAForeignLinkAndOpensNothing) {
  // A plain-http WhatsApp link and any other site are both refused with the same message. The
  // sentinel shows that neither was opened.
  const auto answers = run({{{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "http://wa.me/242060000000"}}}},
                            {{"cmd", "ouvrir_url_externe"}, {"args", {{"url", "https://example.com/"}}}},
                            kSentinel});
  const json refused = {{"erreur", "Seule l'ouverture volontaire de WhatsApp est autorisée."}};
  EXPECT_EQ(answers, (std::vector<json>{refused, refused, kNothing}));
  EXPECT_EQ(openings(), "https://wa.me/1\n");
}

}  // namespace
}  // namespace keldra_gymora
