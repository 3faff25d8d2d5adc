/*
 * Implements https_get over WinHTTP: one session limited to TLS 1.2 or later with automatic
 * redirects off, then a loop in which send_request connects, sends a GET for the current address
 * and reads the status. A 3xx with a Location header is resolved against the current address,
 * checked by redirect_allowed, counted against max_redirects and becomes the next address; any
 * other response has its body read by receive_body into the request's receiver or into the
 * response. One deadline, fixed at the start, bounds every step and is reapplied as WinHTTP
 * timeouts before each blocking call. Failures are written into the response's start_error,
 * transfer_error or refused_redirect fields. In test builds, environment variables add a test root
 * authority, reroute connections, shorten the time limit or inject a failure during reception.
 */
#include "platform/https.hpp"

#include "platform/https_location.hpp"
#include "platform/windows_text.hpp"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#ifdef KELDRA_UPDATE_TEST_TRUST
#include <wincrypt.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#endif

namespace keldra_gymora::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Lets unique_ptr close any WinHTTP handle (session, connection or request) when it leaves scope,
// so every early return releases what was opened.
struct InternetCloser {
  void operator()(void* handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<void, InternetCloser>;

// Reads the thread's last error, so it must be called right after the failing WinHTTP call.
std::string last_error() { return windows::error_text(GetLastError()); }

// What the whole transfer has left of its time, as WinHTTP's per-step limits (at least 1 ms: 0 means
// no limit to WinHTTP).
int remaining_ms(Clock::time_point deadline) {
  // For a deadline passed 5 ms ago, left is -5 and is clamped to 1, so the next step times out at
  // once instead of waiting without limit; the upper bound keeps the value within int.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 1, 0x7fffffff));
}

bool set_remaining_time(HINTERNET request, Clock::time_point deadline) {
  const int ms = remaining_ms(deadline);
  // The same value goes to the resolve, connect, send and receive timeouts, so no single step can
  // outlast the transfer; callers reapply it before each blocking call as the time left shrinks.
  return WinHttpSetTimeouts(request, ms, ms, ms, ms);
}

std::optional<std::wstring> query_text(HINTERNET request, DWORD what) {
  DWORD bytes = 0;
  // The first query, with no buffer, only reports the needed size in bytes and fails with
  // ERROR_INSUFFICIENT_BUFFER; any other outcome, such as an absent header, gives nothing.
  WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &bytes,
                      WINHTTP_NO_HEADER_INDEX);
  if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) return std::nullopt;
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  if (!WinHttpQueryHeaders(request, what, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                           WINHTTP_NO_HEADER_INDEX)) {
    return std::nullopt;
  }
  // After the second query `bytes` holds the length without the terminator, so the extra wide
  // character is trimmed.
  text.resize(bytes / sizeof(wchar_t));
  return text;
}

#ifdef KELDRA_UPDATE_TEST_TRUST
// Test builds only: the test's authority joins the user's trusted roots (once per run), and each
// connection goes to the test's loopback server while the addresses (and their allow-list checks)
// stay those of the maker's site; the certificate's name is then checked here against the address.
void trust_test_authority() {
  const char* path = std::getenv("KELDRA_TEST_AUTHORITY");
  // Without KELDRA_TEST_AUTHORITY only the system's own roots are trusted.
  if (path == nullptr) return;
  std::ifstream in(path, std::ios::binary);
  const std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DWORD size = 0;
  // The first call only measures the DER size; CRYPT_STRING_BASE64HEADER accepts the PEM's BEGIN
  // and END lines.
  if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &size,
                            nullptr, nullptr)) {
    return;
  }
  std::string der(size, '\0');
  if (!CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                            reinterpret_cast<BYTE*>(der.data()), &size, nullptr, nullptr)) {
    return;
  }
  // The current user's Root store; CERT_STORE_ADD_REPLACE_EXISTING lets repeated runs add the same
  // authority again without failing.
  HCERTSTORE roots = CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, L"Root");
  if (roots == nullptr) return;
  CertAddEncodedCertificateToStore(roots, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()), size,
                                   CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
  CertCloseStore(roots, 0);
}

struct TestRoute {
  std::wstring host;
  INTERNET_PORT port;
};

// KELDRA_TEST_CONNECT_TO, in libcurl's form: "host:port:connect-host:connect-port" entries separated
// by ","; an empty host or port matches any; the first entry that matches wins.
std::optional<TestRoute> test_route(const std::wstring& host, INTERNET_PORT port) {
  const char* targets = std::getenv("KELDRA_TEST_CONNECT_TO");
  const auto name = windows::narrow(host);
  if (targets == nullptr || !name) return std::nullopt;
  std::string_view rest(targets);
  while (!rest.empty()) {
    const auto comma = std::min(rest.find(','), rest.size());
    std::string_view entry = rest.substr(0, comma);
    rest.remove_prefix(std::min(comma + 1, rest.size()));
    std::string_view fields[4];
    for (auto& field : fields) {
      const auto colon = std::min(entry.find(':'), entry.size());
      field = entry.substr(0, colon);
      entry.remove_prefix(std::min(colon + 1, entry.size()));
    }
    // The port is compared as decimal text, so the entry's port must be written as std::to_string
    // would write it.
    if ((fields[0].empty() || fields[0] == *name) && (fields[1].empty() || fields[1] == std::to_string(port))) {
      const auto target = windows::widen(fields[2]);
      // A connect host that cannot be widened ends the search with no route; later entries are not
      // tried.
      if (!target) return std::nullopt;
      return TestRoute{*target, static_cast<INTERNET_PORT>(std::strtoul(std::string(fields[3]).c_str(), nullptr, 10))};
    }
  }
  return std::nullopt;
}

// The server's certificate names `host`, as WinHTTP checks it when it connects to the host itself.
bool certificate_names(HINTERNET request, const std::wstring& host) {
  // The certificate context returned by WinHTTP belongs to the caller, hence
  // CertFreeCertificateContext at the end.
  PCCERT_CONTEXT certificate = nullptr;
  DWORD size = sizeof certificate;
  if (!WinHttpQueryOption(request, WINHTTP_OPTION_SERVER_CERT_CONTEXT, &certificate, &size) || certificate == nullptr) {
    return false;
  }
  CERT_CHAIN_PARA chain_para{};
  chain_para.cbSize = sizeof chain_para;
  PCCERT_CHAIN_CONTEXT chain = nullptr;
  bool named = false;
  // The chain is built with the certificate's own store as extra store; the SSL policy with
  // pwszServerName then checks both the chain and the name, and only a zero dwError counts as a
  // match.
  if (CertGetCertificateChain(nullptr, certificate, nullptr, certificate->hCertStore, &chain_para, 0, nullptr, &chain)) {
    SSL_EXTRA_CERT_CHAIN_POLICY_PARA ssl{};
    ssl.cbSize = sizeof ssl;
    ssl.dwAuthType = AUTHTYPE_SERVER;
    ssl.pwszServerName = const_cast<wchar_t*>(host.c_str());
    CERT_CHAIN_POLICY_PARA policy{};
    policy.cbSize = sizeof policy;
    policy.pvExtraPolicyPara = &ssl;
    CERT_CHAIN_POLICY_STATUS status{};
    status.cbSize = sizeof status;
    named = CertVerifyCertificateChainPolicy(CERT_CHAIN_POLICY_SSL, chain, &policy, &status) && status.dwError == 0;
    CertFreeCertificateChain(chain);
  }
  CertFreeCertificateContext(certificate);
  return named;
}

// Wine's WinHTTP does not notice a connection its server closed in the middle of a body (Windows
// reports it at once): a test of that case shortens the wait to this many seconds instead of the
// transfer's whole time.
std::optional<std::chrono::seconds> test_time_limit() {
  const char* seconds = std::getenv("KELDRA_TEST_TIME_LIMIT_SECONDS");
  if (seconds == nullptr) return std::nullopt;
  return std::chrono::seconds(std::strtoul(seconds, nullptr, 10));
}

// Read again for each chunk received; receive_body throws once the delivered count would pass this
// many bytes.
std::optional<std::size_t> test_fault_after() {
  const char* bytes = std::getenv("KELDRA_TEST_FAIL_AFTER_BYTES");
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::size_t>(std::strtoull(bytes, nullptr, 10));
}
#endif

// One request sent and its headers received; the handles live as long as its body is read.
struct Exchange {
  // Members are destroyed in reverse order, so the request handle is closed before its connection.
  Internet connection;
  Internet request;
};

std::optional<Exchange> send_request(HINTERNET session, const std::string& url, const HttpsRequest& request,
                                     HttpsResponse& response, Clock::time_point deadline) {
  const auto wide_url = windows::widen(url);
  if (!wide_url) {
    response.start_error = "adresse invalide (UTF-8)";
    return std::nullopt;
  }
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // Lengths of -1 make WinHttpCrackUrl return pointers into wide_url with their lengths, so
  // wide_url must outlive the copies taken below.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(wide_url->c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS) {
    response.transfer_error = "seules les adresses HTTPS sont acceptées";
    return std::nullopt;
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  // The request target is the path followed by the extra info, for example "/a/b" and "?x=1".
  const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                            std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

  std::wstring connect_host = host;
  // nPort holds the scheme's default port when the address names none.
  INTERNET_PORT connect_port = parts.nPort;
#ifdef KELDRA_UPDATE_TEST_TRUST
  const auto route = test_route(host, parts.nPort);
  if (route) {
    connect_host = route->host;
    connect_port = route->port;
  }
#endif
  Exchange exchange{Internet(WinHttpConnect(session, connect_host.c_str(), connect_port, 0)), nullptr};
  if (!exchange.connection) {
    response.transfer_error = last_error();
    return std::nullopt;
  }
  // WINHTTP_FLAG_SECURE makes the request use TLS.
  exchange.request.reset(WinHttpOpenRequest(exchange.connection.get(), L"GET", path.c_str(), nullptr,
                                            WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!exchange.request) {
    response.transfer_error = last_error();
    return std::nullopt;
  }
  HINTERNET req = exchange.request.get();
#ifdef KELDRA_UPDATE_TEST_TRUST
  // The loopback server's address is not the certificate's name: that name is checked below instead.
  if (route) {
    // Only the name check is disabled for a rerouted connection; WinHTTP still validates the
    // chain, and certificate_names checks the name after the response arrives.
    DWORD flags = SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    WinHttpSetOption(req, WINHTTP_OPTION_SECURITY_FLAGS, &flags, sizeof flags);
  }
#endif
  // Each header is one whole "Name: value" line; one that cannot be widened or added fails the
  // request before anything is sent.
  for (const auto& header : request.headers) {
    const auto wide = windows::widen(header);
    if (!wide || !WinHttpAddRequestHeaders(req, wide->c_str(), static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) {
      response.start_error = "en-tête invalide : " + header;
      return std::nullopt;
    }
  }
  set_remaining_time(req, deadline);
  if (!WinHttpSendRequest(req, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
      !WinHttpReceiveResponse(req, nullptr)) {
    // The clock decides whether the deadline caused the failure, so a timeout reports the
    // transfer's time message rather than WinHTTP's error text.
    response.transfer_error = Clock::now() >= deadline ? std::string("délai de transfert dépassé") : last_error();
    return std::nullopt;
  }
#ifdef KELDRA_UPDATE_TEST_TRUST
  // The certificate can be queried only once the response has arrived, and the check comes before
  // the status or any body is used.
  if (route && !certificate_names(req, host)) {
    response.transfer_error = "certificat émis pour un autre nom";
    return std::nullopt;
  }
#endif
  DWORD status = 0;
  DWORD size = sizeof status;
  // WINHTTP_QUERY_FLAG_NUMBER returns the status as a DWORD instead of text.
  WinHttpQueryHeaders(req, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &size, WINHTTP_NO_HEADER_INDEX);
  response.status = static_cast<long>(status);
  return exchange;
}

// The body of one request goes to the receiver or to memory; the first failure is kept.
struct Reception {
  const HttpsRequest& request;
  HttpsResponse& response;
  Clock::time_point deadline;
  // Counts every byte handed on, to the receiver or to memory; the test fault compares against it.
  std::size_t delivered = 0;
};

// Each round checks the deadline and stop_asked before blocking, refreshes the timeouts, asks how
// many bytes are ready and reads at most that many. Zero available or zero read ends the body with
// no error; otherwise each chunk goes to the receiver, which may return false to stop, or is
// appended to the body within body_limit.
void receive_body(HINTERNET request, Reception& reception) {
  std::string chunk;
  for (;;) {
    if (Clock::now() >= reception.deadline) {
      reception.response.transfer_error = "délai de transfert dépassé";
      return;
    }
    if (reception.request.stop_asked && reception.request.stop_asked()) {
      reception.response.transfer_error = "réception arrêtée";
      return;
    }
    set_remaining_time(request, reception.deadline);
    DWORD available = 0;
    if (!WinHttpQueryDataAvailable(request, &available)) {
      reception.response.transfer_error = last_error();
      return;
    }
    if (available == 0) return;
    chunk.resize(available);
    DWORD read = 0;
    if (!WinHttpReadData(request, chunk.data(), available, &read)) {
      reception.response.transfer_error = last_error();
      return;
    }
    if (read == 0) return;
    const std::string_view bytes(chunk.data(), read);
#ifdef KELDRA_UPDATE_TEST_TRUST
    if (const auto fault = test_fault_after(); fault && reception.delivered + bytes.size() > *fault) {
      throw std::runtime_error("panne simulée pendant la réception");
    }
#endif
    reception.delivered += bytes.size();
    if (reception.request.receive) {
      if (!reception.request.receive(bytes)) {
        reception.response.transfer_error = "réception arrêtée";
        return;
      }
    } else {
      const auto& limit = reception.request.body_limit;
      // Written as a subtraction so no sum can overflow: with a limit of 1000, a body of 900 and a
      // chunk of 150, 150 > 100 so the chunk is refused and nothing of it is kept. Every earlier
      // append passed this check, so the body never exceeds the limit and the subtraction cannot
      // wrap.
      if (limit && bytes.size() > *limit - reception.response.body.size()) {
        reception.response.body_over_limit = true;
        reception.response.transfer_error = "réponse trop volumineuse";
        return;
      }
      reception.response.body.append(bytes);
    }
  }
}

}  // namespace

HttpsResponse https_get(const HttpsRequest& request) {
  HttpsResponse response;
#ifdef KELDRA_UPDATE_TEST_TRUST
  // In test builds KELDRA_TEST_TIME_LIMIT_SECONDS replaces the request's own limit.
  const auto deadline = Clock::now() + test_time_limit().value_or(request.time_limit);
#else
  const auto deadline = Clock::now() + request.time_limit;
#endif
  const auto agent = windows::widen(request.user_agent);
  if (!agent) {
    response.start_error = "agent invalide (UTF-8)";
    return response;
  }
#ifdef KELDRA_UPDATE_TEST_TRUST
  static std::once_flag trusted;
  // call_once adds the test authority once per process, even when several transfers start at the
  // same time.
  std::call_once(trusted, trust_test_authority);
#endif
  const Internet session(WinHttpOpen(agent->c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                     WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) {
    response.start_error = "client HTTPS indisponible : " + last_error();
    return response;
  }
  // TLS 1.2 or later; the certificate chain and the host name are checked by WinHTTP and no check is
  // ever switched off.
  DWORD protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3;
  // When the system rejects the TLS 1.3 flag, the option is set again with TLS 1.2 alone.
  if (!WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols)) {
    protocols = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
    WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols, sizeof protocols);
  }
  // Redirects are followed here, one hop at a time, so that no hop is contacted before it is checked.
  DWORD redirects_policy = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
  // With WinHTTP's redirects off, a 3xx response comes back here with its Location header unread.
  WinHttpSetOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &redirects_policy, sizeof redirects_policy);

  std::string url = request.url;
  // `redirects` counts hops already followed: with max_redirects of 2, two hops are followed and a
  // third redirect ends in an error. Each hop opens its own connection; the session is shared.
  for (int redirects = 0;; ++redirects) {
    if (Clock::now() >= deadline) {
      response.transfer_error = "délai de transfert dépassé";
      return response;
    }
    auto exchange = send_request(session.get(), url, request, response, deadline);
    if (!exchange) return response;
    HINTERNET req = exchange->request.get();
    const long status = response.status;
    // Location is read only for a 3xx; a 3xx without one falls through and its body is read like
    // any other response.
    const auto location = status >= 300 && status < 400 ? query_text(req, WINHTTP_QUERY_LOCATION) : std::nullopt;
    if (location) {
      // A target that is not valid text is refused as it stands, empty.
      const auto text = windows::narrow(*location);
      // Resolved against the current address, not the first one, so relative redirects chain hop
      // by hop.
      const std::string target = text ? resolved_location(url, *text) : std::string();
      // redirect_allowed runs before the hop count, so a refused target is reported as
      // refused_redirect even at the limit; with no callback every redirect is refused.
      if (!request.redirect_allowed || !request.redirect_allowed(target)) {
        response.refused_redirect = target;
        return response;
      }
      if (redirects >= request.max_redirects) {
        response.transfer_error = "trop de redirections (plus de " + std::to_string(request.max_redirects) + ")";
        return response;
      }
      url = target;
      continue;
    }
    // Applies only to the final, non-redirect response; its body is then not read.
    if (request.fail_on_http_error && status >= 400) {
      response.transfer_error = "The requested URL returned error: " + std::to_string(status);
      return response;
    }
    Reception reception{request, response, deadline, 0};
    // The body is read while the exchange still holds both handles open.
    receive_body(req, reception);
    return response;
  }
}

}  // namespace keldra_gymora::platform
