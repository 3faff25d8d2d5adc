/*
 * Linux side of the platform facilities: environment variables accepted only as non-empty UTF-8,
 * user folders found through XDG variables and user-dirs.dirs, owner-only folder creation, and
 * detached program starts through posix_spawnp with the standard streams sent to /dev/null and a
 * background thread reaping the child. Hashing, random bytes and constant-time comparison go
 * through OpenSSL's EVP, RAND and CRYPTO_memcmp. The folder helpers read variables through
 * environment(), so an empty or non-UTF-8 HOME counts as no home.
 */
#include "platform/platform.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

// Passed to posix_spawnp so that a started program inherits the host's environment.
extern char** environ;

namespace keldra_gymora::platform {
namespace {

bool valid_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte sets the sequence length: 0xxxxxxx gives 1, 110xxxxx 2, 1110xxxx 3, 11110xxx
    // 4, and anything else is rejected. For example 0xC3 >> 5 is 6, so 0xC3 starts a 2-byte
    // sequence.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A sequence cut short by the end of the string is rejected.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += n;
  }
  return true;
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents" (only $HOME is expanded).
std::optional<std::filesystem::path> xdg_documents_dir(const std::string& home) {
  const auto config = environment("XDG_CONFIG_HOME");
  const std::filesystem::path file =
      (config ? std::filesystem::path(*config) : std::filesystem::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(in, line)) {
    // Only a line that starts with the key and ends with a quote counts;
    // XDG_DOCUMENTS_DIR="$HOME/Docs" gives "$HOME/Docs", which becomes home + "/Docs".
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // The first matching line decides; a value that is not absolute or is the home itself gives
    // nothing, and documents_folder then falls back to $HOME/Documents.
    if (value.empty() || value.front() != '/' || value == home || value == home + "/") return std::nullopt;
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> environment(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0' || !valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

std::optional<std::filesystem::path> documents_folder() {
  const auto home = environment("HOME");
  if (!home) return std::nullopt;
  if (auto xdg = xdg_documents_dir(*home)) return xdg;
  return std::filesystem::path(*home) / "Documents";
}

std::optional<std::filesystem::path> local_data_folder() {
  if (auto xdg = environment("XDG_DATA_HOME")) return std::filesystem::path(*xdg);
  if (auto home = environment("HOME")) return std::filesystem::path(*home) / ".local" / "share";
  return std::nullopt;
}

std::filesystem::path temp_folder() {
  std::error_code ec;
  auto p = std::filesystem::temp_directory_path(ec);
  // Falls back to /tmp when no temporary folder can be found.
  return ec ? std::filesystem::path("/tmp") : p;
}

bool make_private_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::filesystem::path current;
  // For "/a/b" the parts are "/", "a" and "b", so current becomes "/", "/a" and "/a/b"; mkdir
  // fails on a folder that already exists, so only folders created here get the chmod.
  for (const auto& part : folder) {
    current /= part;
    // mkdir's mode passes through the umask; the chmod makes a folder we created exactly 0700.
    if (::mkdir(current.c_str(), 0700) == 0) ::chmod(current.c_str(), 0700);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // Only the permission bits are compared; an existing folder with any other mode is changed to
  // 0700.
  return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

std::optional<std::string> start_detached(const std::vector<std::string>& argv) {
  if (argv.empty()) return std::string("programme absent");
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // posix_spawnp takes non-const char pointers; the strings in argv stay alive for the whole call.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opened program must not write into the host's own output (the stdio bridge speaks on it).
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawnp searches PATH for a name without a slash, which is how "xdg-open" is found.
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn functions return the error number itself rather than setting errno.
  if (rc != 0) return std::string(std::strerror(rc));
  // Reap the child in the background so it never lingers as a zombie; nobody waits for its result.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return std::nullopt;
}

std::optional<std::string> start_installer(const std::filesystem::path& installer) {
  return start_detached({installer.string()});
}

std::optional<std::string> open_with_default_program(const std::string& target) {
  return start_detached({"xdg-open", target});
}

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 32> out{};
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr);
  return out;
}

std::string sha256_hex(std::string_view bytes) {
  const auto d = sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return to_hex(d);
}

struct Sha256Stream::State {
  // State owns the context and frees it in its destructor; the unique_ptr keeps the OpenSSL type
  // out of the header.
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~State() { EVP_MD_CTX_free(context); }
};

Sha256Stream::Sha256Stream() : state_(std::make_unique<State>()) {
  EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr);
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::add(std::string_view bytes) { EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()); }

std::string Sha256Stream::finish_hex() {
  std::array<std::uint8_t, 32> out{};
  unsigned int len = 0;
  // Once the digest is final, the context takes no more data without a new init, hence one call
  // only.
  EVP_DigestFinal_ex(state_->context, out.data(), &len);
  return to_hex(out);
}

bool random_bytes(std::span<std::uint8_t> out) {
  // RAND_bytes returns 1 only on success; the size is passed as an int.
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // Lengths are compared first, so only the content comparison runs in time independent of where
  // the bytes differ.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Linux applies no end-of-line translation to standard streams, so there is nothing to change.
void use_binary_standard_streams() {}

}  // namespace keldra_gymora::platform
