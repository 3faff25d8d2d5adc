#pragma once
// Operating-system facilities. Everything OS- or crypto-library-specific sits behind this header,
// with one implementation file per OS.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keldra_gymora::platform {

// A variable that is set, non-empty and valid UTF-8; otherwise nothing.
std::optional<std::string> environment(const char* name);

// The user's Documents folder (XDG documents folder, else $HOME/Documents), if the user has a home.
std::optional<std::filesystem::path> documents_folder();

// Local application data ($XDG_DATA_HOME, else ~/.local/share), if it can be named.
std::optional<std::filesystem::path> local_data_folder();

std::filesystem::path temp_folder();

// Makes `folder` exist and reachable by the current user alone: missing folders of its chain are
// created owner-only (0700) and the folder itself is made owner-only; parents that already exist keep
// their mode. False when it is not a folder afterwards.
bool make_private_folder(const std::filesystem::path& folder);

#ifndef _WIN32
// Starts a program from an argument vector (never through a command shell), detached, without waiting.
// Returns the system's error text when the program cannot be started. Windows starts its installer and
// links through the shell instead.
std::optional<std::string> start_detached(const std::vector<std::string>& argv);
#endif

// Starts a verified update installer, detached, with no arguments. On Windows through the shell, so
// that an installer which asks for administrator rights gets the system's elevation prompt.
// Returns the system's error text when it does not start (the prompt refused among them).
std::optional<std::string> start_installer(const std::filesystem::path& installer);

// Hands a file path or an address to the desktop's default handler (detached).
std::optional<std::string> open_with_default_program(const std::string& target);

std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes);
std::string sha256_hex(std::string_view bytes);

// SHA-256 of bytes that arrive in pieces (a download hashed while it is received).
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;
  void add(std::string_view bytes);
  // 64 lower-case hexadecimal digits of everything added; call once, at the end.
  std::string finish_hex();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Bytes from the operating system's cryptographic random source; false if it failed.
bool random_bytes(std::span<std::uint8_t> out);

// Equality without early exit (for tokens and digests).
bool constant_time_equal(std::string_view a, std::string_view b);

std::string to_hex(std::span<const std::uint8_t> bytes);

// Standard input and output carry bytes as they are (the stdio bridge's JSON lines), with no
// end-of-line translation by the C runtime.
void use_binary_standard_streams();

}  // namespace keldra_gymora::platform
