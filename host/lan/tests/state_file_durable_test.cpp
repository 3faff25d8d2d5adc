// An accepted change is on the disk before it is answered. The disk flushes are watched here: this
// program defines fsync, so the platform layer's calls land in it (then in the C library's).

#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "lan/router.hpp"
#include "lan/snapshot_apply.hpp"
#include "lan/wifi_runtime.hpp"
#include "platform/platform.hpp"
#include "route_fixture.hpp"

namespace {

// Guards flushed against fsync calls from any thread.
std::mutex flushed_mutex;
std::vector<std::string> flushed;  // the paths flushed, in order

}  // namespace

// Replaces fsync for the whole program. It records the path behind fd, read from /proc/self/fd, or
// ? when that fails, then calls the next fsync found after this one.
extern "C" int fsync(int fd) {
  std::array<char, 4096> target{};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  // One byte is held back from the buffer, and the string is built from n because readlink does
  // not end its text with a NUL.
  const ssize_t n = readlink(link.c_str(), target.data(), target.size() - 1);
  {
    std::lock_guard lock(flushed_mutex);
    flushed.emplace_back(n > 0 ? std::string(target.data(), static_cast<std::size_t>(n)) : std::string("?"));
  }
  using Fsync = int (*)(int);
  // Looked up once, on the first call, and kept for later calls.
  static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

namespace keldra_gymora::lan {
namespace {

namespace fs = std::filesystem;

HttpRequest post(const std::string& path, const std::string& token, const std::string& body) {
  HttpRequest r;
  r.method = "POST";
  r.path = path;
  r.bearer_token = token;
  r.body = body;
  r.content_length = body.size();
  return r;
}

TEST(StateFileOnDisk, AnAcceptedChangeIsFlushedAndRenamedBeforeItIsAnswered) {
  // canonical resolves links in the temp folder so the expected paths compare equal to the
  // resolved paths /proc reports. The random number keeps separate runs apart.
  const fs::path root = fs::canonical(platform::temp_folder()) /
                        ("keldra-lan-durable-" + std::to_string(std::random_device{}()));
  const fs::path folder = root / "KELDRA" / "com.keldra.gymora";
  WifiRuntime runtime;
  runtime.environment.data_root = root;
  runtime.state.identifiant_paquet = "com.keldra.gymora";
  ASSERT_FALSE(apply_pushed_snapshot(runtime.state, to_text(Json{{"comptes", Json::array({testing::team_account(
                                                                                 "c-ges", "gestion", "gestionnaire")})}})));
  const HttpResponse login = handle_request(
      runtime, post("/api/wifi/login", "", R"({"identifiant":"gestion","pin_hash_hex":"pin-c-ges","mot_de_passe_hash_hex":"mdp-c-ges"})"));
  ASSERT_EQ(login.status, 200);
  const std::string token = Json::parse(login.body.flatten())["token"];
  // The login's own save is finished and its flushes cleared, so only the mutation's flushes are
  // seen.
  runtime.state_file_writer.flush();
  {
    std::lock_guard lock(flushed_mutex);
    flushed.clear();
  }

  const HttpResponse accepted = handle_request(
      runtime, post("/api/wifi/mutate", token,
                    R"({"type":"upsert","table":"adherents","op_uuid":"op-disque","record":{"id":"a1"}})"));
  // flushed is read as soon as handle_request returns, so anything in it happened before the
  // answer.
  std::vector<std::string> seen;
  {
    std::lock_guard lock(flushed_mutex);
    seen = flushed;
  }
  ASSERT_EQ(accepted.status, 200);
  EXPECT_EQ(seen, (std::vector<std::string>{(folder / "wifi_state.json.tmp").string(), folder.string()}))
      << "the new text, then the folder holding its new name, reach the disk before the answer";
  std::ifstream in(folder / "wifi_state.json", std::ios::binary);
  const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(Json::parse(saved)["mutations"][0]["op_uuid"], "op-disque");
  EXPECT_FALSE(fs::exists(folder / "wifi_state.json.tmp"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace keldra_gymora::lan
