/*
 * Windows text helpers: strict conversion between UTF-8 and UTF-16 and quoting of command-line
 * arguments. They also turn error codes into French UTF-8 messages. Both conversions size their
 * output with a first call and fill it with a second one. They give nothing on invalid input or on
 * lengths that do not fit the API's int.
 */
#include "platform/windows_text.hpp"

#include <windows.h>
#include <winhttp.h>

#include <limits>

namespace keldra_gymora::platform::windows {

std::optional<std::wstring> widen(std::string_view text) {
  // Empty input is answered directly, because a zero-length conversion returns 0, which would look
  // like a failure.
  if (text.empty()) return std::wstring();
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, out.data(), needed) != needed) {
    return std::nullopt;
  }
  return out;
}

std::wstring quoted_argument(const std::wstring& argument) {
  // Text with no blank or quote is passed through unquoted. Empty text still gets quotes, so it
  // remains one argument.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  for (auto it = argument.begin();; ++it) {
    std::size_t backslashes = 0;
    while (it != argument.end() && *it == L'\\') {
      ++it;
      ++backslashes;
    }
    if (it == argument.end()) {
      out.append(backslashes * 2, L'\\');
      break;
    }
    if (*it == L'"') {
      // Backslashes before a quote are doubled, plus one more to escape the quote: a\"b (one
      // backslash) becomes three backslashes and the quote.
      out.append(backslashes * 2 + 1, L'\\');
    } else {
      out.append(backslashes, L'\\');
    }
    out.push_back(*it);
  }
  out.push_back(L'"');
  return out;
}

std::optional<std::string> narrow(std::wstring_view text) {
  if (text.empty()) return std::string();
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  const int size = static_cast<int>(text.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, out.data(), needed, nullptr, nullptr) !=
      needed) {
    return std::nullopt;
  }
  return out;
}

std::string error_text(unsigned long code) {
  // WinHTTP's codes are described by its own module, not by the system's table.
  const bool winhttp = code >= WINHTTP_ERROR_BASE && code <= WINHTTP_ERROR_LAST;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS |
                      (winhttp ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM);
  // The texts are French or not at all: a system without its French texts gives the code instead of
  // an English sentence among French ones.
  for (const WORD language : {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL)}) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(flags, winhttp ? GetModuleHandleW(L"winhttp.dll") : nullptr, code, language,
                                        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::optional<std::string> text;
    if (length > 0 && buffer != nullptr) {
      std::wstring_view view(buffer, length);
      // Trailing line breaks, spaces and periods are trimmed, so a text ending in ".\r\n" loses
      // those three characters and can be put inside a sentence.
      while (!view.empty() && (view.back() == L'\n' || view.back() == L'\r' || view.back() == L' ' || view.back() == L'.')) {
        view.remove_suffix(1);
      }
      text = narrow(view);
    }
    // The buffer was allocated by FormatMessageW, so it is freed with LocalFree even when the text
    // could not be converted.
    if (buffer != nullptr) LocalFree(buffer);
    if (text && !text->empty()) return *text;
  }
  return "erreur système " + std::to_string(code);
}

}  // namespace keldra_gymora::platform::windows
