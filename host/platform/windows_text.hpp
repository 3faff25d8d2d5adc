#pragma once
// Windows only: the program speaks UTF-8 everywhere and Windows speaks UTF-16, so every call to the
// system converts at its edge; and the system's own description of an error code.

#include <optional>
#include <string>
#include <string_view>

namespace keldra_gymora::platform::windows {

// Nothing when `text` is not valid UTF-8 (a bad byte never turns into another name).
std::optional<std::wstring> widen(std::string_view text);

// Nothing when `text` is not valid UTF-16 (a lone surrogate).
std::optional<std::string> narrow(std::wstring_view text);

// One argument as the C runtime's command-line parser reads it back: quotes around anything with
// blanks or quotes, and backslashes doubled only where they precede a quote.
std::wstring quoted_argument(const std::wstring& argument);

// The system's French text for an error code (GetLastError, an HRESULT, a WinHTTP code), in UTF-8;
// "erreur système <code>" when the system has no French text for it.
std::string error_text(unsigned long code);

}  // namespace keldra_gymora::platform::windows
