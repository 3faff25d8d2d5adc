#include "platform/https.hpp"

#include "platform/windows_text.hpp"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>

namespace keldra_gymora::platform {
namespace {

using Clock = std::chrono::steady_clock;

struct InternetCloser {
  void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

std::string last_error() { return windows::error_text(GetLastError()); }

// What the whole transfer has left of its time, as WinHTTP's per-step limits (at least 1 ms: 0 means
// no limit to WinHTTP).
int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 1, 0x7fffffff));
}

bool set_remaining_time(HINTERNET request, Clock::time_point deadline) {
  const int ms = remaining_ms(deadline);
  return WinHttpSetTimeouts(request, ms, ms, ms, ms);
}

std::optional<std::wstring> query_text(HINTERNET request, DWORD what) {
  DWORD bytes = 0;
  WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return std::nullopt;
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  text.resize(bytes / sizeof(wchar_t));
  return text;
}

std::string address_of(HINTERNET request) {
  DWORD bytes = 0;
  WinHttpQueryOption(request, WINHTTP_OPTION_URL, nullptr, &bytes);
  if (bytes == 0) return {};
  std::wstring url(bytes / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryOption(request, WINHTTP_OPTION_URL, url.data(), &bytes)) return {};
  url.resize(bytes / sizeof(wchar_t));
  while (!url.empty() && url.back() == L'\0') url.pop_back();
  return windows::narrow(url).value_or(std::string());
}

// The body of one request goes to the receiver or to memory; the first failure is kept.
struct Exchange {
  const HttpsRequest& request;
  HttpsResponse& response;
  Clock::time_point deadline;
};

void receive_body(HINTERNET request, Exchange& exchange) {
  std::string chunk;
  for (;;) {
    if (Clock::now() >= exchange.deadline) {
      exchange.response.transfer_error = "délai de transfert dépassé";
      return;
    }
    set_remaining_time(request, exchange.deadline);
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) {
      exchange.response.transfer_error = last_error();
      return;
    }
    if (available == 0) return;
    chunk.resize(available);
    DWORD read = 0;
    if (!WinHttpReadData(request, chunk.data(), available, &read)) {
      exchange.response.transfer_error = last_error();
      return;
    }
    if (read == 0) return;
    const std::string_view bytes(chunk.data(), read);
    if (exchange.request.receive) {
      if (!exchange.request.receive(bytes)) {
        exchange.response.transfer_error = "réception arrêtée";
        return;
      }
    } else {
      const auto& limit = exchange.request.body_limit;
      if (limit && bytes.size() > *limit - exchange.response.body.size()) {
        exchange.response.body_over_limit = true;
        exchange.response.transfer_error = "réponse trop volumineuse";
        return;
      }
      exchange.response.body.append(bytes);
    }
  }
}

}  // namespace

HttpsResponse https_get(const HttpsRequest& request) {
  HttpsResponse response;
  const auto deadline = Clock::now() + request.time_limit;
  const auto wide_url = windows::widen(request.url);
  const auto agent = windows::widen(request.user_agent);
  if (!wide_url || !agent) {
    response.start_error = "adresse invalide (UTF-8)";
    return response;
  }
  response.final_url = request.url;

  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide_url->c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS) {
    response.transfer_error = "seules les adresses HTTPS sont acceptées";
    return response;
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                            std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

  const Internet session(WinHttpOpen(agent->c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) {
    response.start_error = "client HTTPS indisponible : " + last_error();
    return response;
  }
  // TLS 1.2 or later; the certificate chain and the host name are checked by WinHTTP and no check is
  // ever switched off. Redirects are followed, never from HTTPS down to HTTP.
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  if (!WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
    protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  }
  DWORD redirects = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  WinHttpSetOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &redirects, sizeof redirects);

  const Internet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) {
    response.transfer_error = last_error();
    return response;
  }
  const Internet handle(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                           WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!handle) {
    response.transfer_error = last_error();
    return response;
  }
  HINTERNET req = handle.get();
  for (const auto& header : request.headers) {
    const auto wide = windows::widen(header);
    if (!wide || !WinHttpAddRequestHeaders(req, wide->c_str(), static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) {
      response.start_error = "en-tête invalide : " + header;
      return response;
    }
  }

  set_remaining_time(req, deadline);
  if (!WinHttpSendRequest(req, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(req, nullptr)) {
    response.transfer_error = Clock::now() >= deadline ? std::string("délai de transfert dépassé") : last_error();
    response.final_url = address_of(req).empty() ? request.url : address_of(req);
    return response;
  }
  response.final_url = address_of(req);
  DWORD status = 0;
  DWORD size = sizeof status;
  WinHttpQueryHeaders(req, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &size, WINHTTP_NO_HEADER_INDEX);
  response.status = static_cast<long>(status);

  // A redirect still standing was refused (to HTTP): it names where the server wanted to go.
  if (status >= 300 && status < 400) {
    if (const auto location = query_text(req, WINHTTP_QUERY_LOCATION)) {
      response.final_url = windows::narrow(*location).value_or(std::string());
      response.transfer_error = "redirection refusée (HTTPS seulement)";
      return response;
    }
  }
  if (request.fail_on_http_error && status >= 400) {
    response.transfer_error = "The requested URL returned error: " + std::to_string(status);
    return response;
  }
  Exchange exchange{request, response, deadline};
  receive_body(req, exchange);
  return response;
}

}  // namespace keldra_gymora::platform
