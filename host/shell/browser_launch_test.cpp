/*
 * Tests for the browser launch rules. They check which port settings are accepted and the order in
 * which a browser is chosen. They also check the full argument vector, using a set of fake files
 * in place of the filesystem.
 */
#include "shell/browser_launch.hpp"

#include <gtest/gtest.h>

#include <set>

namespace keldra_gymora {
namespace {

TEST(BrowserLaunch, ThePortIsTheSettingWhenItIsOne) {
  EXPECT_EQ(std::get<std::uint16_t>(window_port(std::nullopt)), 47829);
  EXPECT_EQ(std::get<std::uint16_t>(window_port("4391")), 4391);
  // Each bad value hits a different rejection: zero, out of range, trailing text, a leading blank,
  // a sign, and empty text.
  for (const char* bad : {"0", "65536", "80a", " 80", "-1", ""}) {
    const auto port = window_port(bad);
    ASSERT_TRUE(std::holds_alternative<std::string>(port)) << bad;
    EXPECT_NE(std::get<std::string>(port).find("KELDRA_WINDOW_PORT"), std::string::npos);
  }
}

TEST(BrowserLaunch, TheConfiguredBrowserComesFirstThenTheFirstCandidateThatExists) {
  // The set acts as the filesystem, so "/absent/msedge" is not a file but "/opt/edge" is.
  const std::set<std::filesystem::path> files = {"/opt/edge", "/usr/bin/chromium", "/tmp/enregistreur"};
  const auto is_file = [&](const std::filesystem::path& p) { return files.contains(p); };
  const std::vector<std::filesystem::path> candidates = {"/absent/msedge", "/opt/edge", "/usr/bin/chromium"};
  const auto chosen = [&](std::optional<std::string> configured, const std::vector<std::filesystem::path>& list) {
    return choose_browser(configured, list, is_file, "Chromium");
  };

  // The configured path wins even though existing candidates come before it in no list.
  EXPECT_EQ(std::get<std::filesystem::path>(chosen("/tmp/enregistreur", candidates)), "/tmp/enregistreur");
  // With nothing configured, the first candidate that is a file wins; the first candidate is
  // skipped because it is absent.
  EXPECT_EQ(std::get<std::filesystem::path>(chosen(std::nullopt, candidates)), "/opt/edge");
  // A configured path that is missing is an error, even though candidates that exist are
  // available.
  EXPECT_EQ(std::get<std::string>(chosen("/tmp/absent", candidates)),
            "KELDRA_BROWSER désigne un programme introuvable : /tmp/absent");
  // When no candidate exists, the message names the install advice that was passed in.
  EXPECT_EQ(std::get<std::string>(chosen(std::nullopt, {"/absent/msedge"})),
            "Aucun navigateur pour ouvrir la fenêtre de l'application : installez Chromium, puis relancez "
            "KELDRA Gymora.");
}

TEST(BrowserLaunch, TheBrowserOpensOneAppWindowOnItsOwnProfileWithTheLaunchToken) {
  const auto arguments = browser_arguments({.browser = "/usr/bin/chromium",
                                            .profile = "/home/ama/.local/share/com.keldra.gymora/navigateur",
                                            .port = 4391,
                                            .launch_token = "0a1b",
                                            .width = 1200,
                                            .height = 800});
  // The order is fixed: browser, app URL carrying the token, profile, the two question-suppressing
  // flags, then the size as width,height.
  EXPECT_EQ(arguments, (std::vector<std::string>{
                           "/usr/bin/chromium",
                           "--app=http://127.0.0.1:4391/_keldra/ouvrir?jeton=0a1b",
                           "--user-data-dir=/home/ama/.local/share/com.keldra.gymora/navigateur",
                           "--no-first-run",
                           "--no-default-browser-check",
                           "--window-size=1200,800",
                       }));
}

}  // namespace
}  // namespace keldra_gymora
