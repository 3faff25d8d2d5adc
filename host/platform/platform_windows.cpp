/*
 * Windows implementation of the platform functions. It reads environment variables and folder
 * locations through the wide API, creates folders with an owner-only access list, opens files and
 * installers through the shell, and hashes and draws random bytes with BCrypt. It converts UTF-8
 * to and from UTF-16 at each system call with the windows_text helpers. One SHA-256 provider
 * handle is opened on first use and shared by sha256 and Sha256Stream for the rest of the process.
 * Any failed hash gives a digest of zeros.
 */
#include "platform/platform.hpp"

#include "platform/windows_text.hpp"

#include <windows.h>
#include <aclapi.h>
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>
#include <sddl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace keldra_gymora::platform {
namespace {

using windows::error_text;
using windows::narrow;
using windows::widen;

// The first call returns the size the value needs, terminator included, so 0 (unset) and 1 (set
// but empty) are both treated as absent. The second call returns the length without the
// terminator; a result of needed or more means the value grew between the two calls, which is also
// treated as absent.
std::optional<std::wstring> environment_wide(const wchar_t* name) {
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed <= 1) return std::nullopt;
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), needed);
  if (length == 0 || length >= needed) return std::nullopt;
  value.resize(length);
  return value;
}

// Deleter for memory that the SID and descriptor conversion calls hand back, which has to be
// released with LocalFree.
struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};

// An owner-only security descriptor: full control for the current user, nothing inherited from the
// parent, and inherited in turn by what is created inside (the state file among them).
std::unique_ptr<void, LocalFreer> owner_only_descriptor() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD size = 0;
  // This sizing call is expected to fail; it only fills in size. At least one byte is allocated so
  // the array is never zero-length.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::unique_ptr<unsigned char[]> buffer(new unsigned char[size > 0 ? size : 1]);
  const bool got = size > 0 && GetTokenInformation(token, TokenUser, buffer.get(), size, &size);
  CloseHandle(token);
  if (!got) return nullptr;
  wchar_t* sid_text = nullptr;
  if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.get())->User.Sid, &sid_text)) return nullptr;
  const std::unique_ptr<void, LocalFreer> sid_owner(sid_text);
  // In SDDL, "D:P" is a protected DACL that ignores the parent's entries. The single entry allows
  // full file access (FA) to the user's SID, and "OICI" passes that entry on to the files and
  // folders created inside.
  const std::wstring sddl = L"D:P(A;OICI;FA;;;" + std::wstring(sid_text) + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr)) {
    return nullptr;
  }
  return std::unique_ptr<void, LocalFreer>(descriptor);
}

// Writes the descriptor's DACL onto a folder that already exists, marked protected so entries
// inherited from the parent are dropped. The creation attributes reach only folders that
// CreateDirectoryW makes, so a folder that was already there would otherwise keep its old access
// list.
bool restrict_to_owner(const std::filesystem::path& folder, PSECURITY_DESCRIPTOR descriptor) {
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present) return false;
  std::wstring name = folder.wstring();
  return SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                               DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                               dacl, nullptr) == ERROR_SUCCESS;
}

BCRYPT_ALG_HANDLE sha256_algorithm() {
  // A function-local static, so the provider is opened once even across threads. On failure it
  // stays null, and every later BCryptCreateHash then fails, so callers produce zero digests.
  static BCRYPT_ALG_HANDLE algorithm = [] {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0) != 0) return BCRYPT_ALG_HANDLE{};
    return handle;
  }();
  return algorithm;
}

}  // namespace

std::optional<std::string> environment(const char* name) {
  const auto wide_name = widen(name);
  // A name that is not valid UTF-8, or a value that is not valid UTF-16, gives nothing rather than
  // an altered text.
  if (!wide_name) return std::nullopt;
  const auto value = environment_wide(wide_name->c_str());
  return value ? narrow(*value) : std::nullopt;
}

std::optional<std::filesystem::path> documents_folder() {
  const auto profile = environment_wide(L"USERPROFILE");
  if (!profile) return std::nullopt;
  // The documents folder is always the profile folder joined with "Documents"; USERPROFILE alone
  // decides it.
  return std::filesystem::path(*profile) / L"Documents";
}

std::optional<std::filesystem::path> local_data_folder() {
  if (auto local = environment_wide(L"LOCALAPPDATA")) return std::filesystem::path(*local);
  return std::nullopt;
}

std::filesystem::path temp_folder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  // GetTempPathW returns the length without the terminator when the path fits, and the size it
  // would need when it does not. Only lengths from 1 to MAX_PATH+1 are accepted, and the buffer
  // keeps one more slot for the terminator.
  const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length > 0 && length <= MAX_PATH + 1) return std::filesystem::path(std::wstring(buffer, length));
  std::error_code ec;
  auto fallback = std::filesystem::temp_directory_path(ec);
  // If the standard library cannot find a temporary folder either, the fixed system folder is
  // used, so this function always returns a path.
  return ec ? std::filesystem::path(L"C:\\Windows\\Temp") : fallback;
}

bool make_private_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  const auto descriptor = owner_only_descriptor();
  if (!descriptor) return false;
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), descriptor.get(), FALSE};
  std::filesystem::path current;
  // Each prefix of the path is created in turn with the owner-only attributes. Prefixes that
  // already exist, including the drive and root parts, just make CreateDirectoryW fail, and their
  // existing access lists are kept.
  for (const auto& part : folder) {
    current /= part;
    CreateDirectoryW(current.c_str(), &attributes);
  }
  const DWORD kind = GetFileAttributesW(folder.c_str());
  // Creation results are ignored above, so this check decides: the target must now exist and be a
  // folder, not a file.
  if (kind == INVALID_FILE_ATTRIBUTES || (kind & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
  // The owner-only list is applied to the target even when the target already existed.
  return restrict_to_owner(folder, descriptor.get());
}

std::optional<std::string> start_installer(const std::filesystem::path& installer) {
  // The installer must not hold the host's standard handles, on which the stdio bridge speaks: the
  // shell decides itself whether the process it starts inherits handles.
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
  }
  const std::wstring file = installer.wstring();
  // Uninitialization follows only a successful CoInitializeEx, which includes "already
  // initialized". A thread already in another apartment mode gets a failure code and is left as it
  // was.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Returns once the installer is started (or its elevation refused), with no error box of the shell:
  // the error text goes to the update card.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool started = ShellExecuteExW(&info);
  // The error is captured before CoUninitialize, which could overwrite the thread's last error.
  const DWORD error = started ? 0 : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!started) return error_text(error);
  return std::nullopt;
}

std::optional<std::string> open_with_default_program(const std::string& target) {
  const auto wide = widen(target);
  // Invalid UTF-8 is reported with a French text, like the system error texts.
  if (!wide) return std::string("adresse invalide (UTF-8)");
  // The shell's handlers may be COM objects; the call waits until the handler is started, so that
  // a bridge that ends right after still opens it.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = wide->c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool opened = ShellExecuteExW(&info);
  const DWORD error = opened ? 0 : GetLastError();
  if (SUCCEEDED(com)) CoUninitialize();
  if (!opened) return error_text(error);
  return std::nullopt;
}

// Returns 32 zero bytes when the hash cannot be created, fed or finished.
std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 32> out{};
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (BCryptCreateHash(sha256_algorithm(), &hash, nullptr, 0, nullptr, 0, 0) != 0) return out;
  // BCrypt takes at most 4 GiB per call.
  constexpr std::size_t kChunkBytes = 1u << 30;
  bool hashed = true;
  for (std::size_t at = 0; at < bytes.size() && hashed; at += kChunkBytes) {
    const std::size_t n = std::min(kChunkBytes, bytes.size() - at);
    hashed = BCryptHashData(hash, const_cast<PUCHAR>(bytes.data() + at), static_cast<ULONG>(n), 0) == 0;
  }
  // The hash is finished only if every piece went in; the handle is destroyed on every path after
  // creation.
  if (!hashed || BCryptFinishHash(hash, out.data(), static_cast<ULONG>(out.size()), 0) != 0) out.fill(0);
  BCryptDestroyHash(hash);
  return out;
}

// A hash that could not be made or fed ends as a digest of zeros, which no expected digest matches.
struct Sha256Stream::State {
  BCRYPT_HASH_HANDLE hash = nullptr;
  // Once set, add skips all further data and finish_hex gives zeros.
  bool failed = false;
  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
  }
};

Sha256Stream::Sha256Stream() : state_(std::make_unique<State>()) {
  // A failed creation leaves hash null, so State's destructor has nothing to destroy.
  state_->failed = BCryptCreateHash(sha256_algorithm(), &state_->hash, nullptr, 0, nullptr, 0, 0) != 0;
}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::add(std::string_view bytes) {
  constexpr std::size_t kChunkBytes = 1u << 30;
  // Same 1 GiB pieces as sha256. Earlier failures skip the loop entirely.
  for (std::size_t at = 0; at < bytes.size() && !state_->failed; at += kChunkBytes) {
    const std::size_t n = std::min(kChunkBytes, bytes.size() - at);
    auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at));
    state_->failed = BCryptHashData(state_->hash, data, static_cast<ULONG>(n), 0) != 0;
  }
}

std::string Sha256Stream::finish_hex() {
  std::array<std::uint8_t, 32> out{};
  if (state_->failed || BCryptFinishHash(state_->hash, out.data(), static_cast<ULONG>(out.size()), 0) != 0) out.fill(0);
  return to_hex(out);
}

std::string sha256_hex(std::string_view bytes) {
  // The characters are read as raw bytes, so the digest is taken over the UTF-8 bytes exactly as
  // given.
  const auto d = sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  return to_hex(d);
}

bool random_bytes(std::span<std::uint8_t> out) {
  constexpr std::size_t kChunkBytes = 1u << 30;
  // An empty span returns true without asking the system for anything. Large requests are split
  // into 1 GiB pieces because of the ULONG length.
  for (std::size_t at = 0; at < out.size(); at += kChunkBytes) {
    const std::size_t n = std::min(kChunkBytes, out.size() - at);
    if (BCryptGenRandom(nullptr, out.data() + at, static_cast<ULONG>(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
      return false;
    }
  }
  return true;
}

bool constant_time_equal(std::string_view a, std::string_view b) {
  // Only the lengths decide early; equal-length inputs are always scanned to the end.
  if (a.size() != b.size()) return false;
  volatile unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Every byte pair is OR-ed into one value, so the loop's work does not depend on where the
    // first difference lies. Storing into a volatile keeps each of those writes in place.
    difference = difference | static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return difference == 0;
}

void use_binary_standard_streams() {
  // The JSON lines go out as written: no "\r" added before each "\n", no byte read as end of file.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace keldra_gymora::platform
