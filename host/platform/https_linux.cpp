#include "platform/https.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#ifdef KELDRA_UPDATE_TEST_TRUST
#include <cstdlib>
#endif

namespace keldra_gymora::platform {
namespace {

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Where the body goes. libcurl is C: nothing may be thrown through it, so an exception of the
// receiver is kept here and thrown again once the transfer has stopped.
struct Delivery {
  CURL* easy;
  const HttpsRequest& request;
  HttpsResponse& response;
  std::exception_ptr failure;
  std::optional<std::size_t> fail_after;  // test builds: a fault in the middle of the body
  std::size_t delivered = 0;
  std::string location;  // of the answer being received, when it has one
};

bool is_redirect(CURL* easy) {
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  return status >= 300 && status < 400;
}

// libcurl names a redirect target only after the whole redirect answer came in; the header is kept
// here so that the body of a redirect need not be received at all.
std::size_t note_header(char* data, std::size_t size, std::size_t count, void* target) {
  auto& delivery = *static_cast<Delivery*>(target);
  const std::string_view line(data, size * count);
  constexpr std::string_view kName = "location:";
  if (line.starts_with("HTTP/")) {
    delivery.location.clear();
  } else if (line.size() > kName.size() && curl_strnequal(line.data(), kName.data(), kName.size())) {
    const auto value = line.substr(kName.size());
    const auto first = value.find_first_not_of(" \t");
    const auto last = value.find_last_not_of(" \t\r\n");
    if (first != std::string_view::npos) delivery.location = std::string(value.substr(first, last - first + 1));
  }
  return size * count;
}

// The redirect target made absolute against the address that answered, or nothing when it is not one.
std::optional<std::string> redirect_target(const Delivery& delivery, const std::string& url) {
  if (delivery.location.empty() || !is_redirect(delivery.easy)) return std::nullopt;
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> address(curl_url(), curl_url_cleanup);
  char* text = nullptr;
  // A target that cannot be read becomes an empty one, which no rule allows.
  if (!address || curl_url_set(address.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_set(address.get(), CURLUPART_URL, delivery.location.c_str(), 0) != CURLUE_OK ||
      curl_url_get(address.get(), CURLUPART_URL, &text, 0) != CURLUE_OK) {
    return std::string();
  }
  std::string target(text);
  curl_free(text);
  return target;
}

bool keep_in_memory(Delivery& delivery, std::string_view bytes) {
  auto& body = delivery.response.body;
  if (delivery.request.body_limit && bytes.size() > *delivery.request.body_limit - body.size()) {
    delivery.response.body_over_limit = true;
    return false;
  }
  body.append(bytes);
  return true;
}

// Returning less than was given makes libcurl stop the transfer.
std::size_t deliver(char* data, std::size_t size, std::size_t count, void* target) {
  auto& delivery = *static_cast<Delivery*>(target);
  const std::string_view bytes(data, size * count);
  if (!delivery.location.empty() && is_redirect(delivery.easy)) return 0;
  try {
    if (delivery.fail_after && delivery.delivered + bytes.size() > *delivery.fail_after) {
      throw std::runtime_error("panne simulée pendant la réception");
    }
    delivery.delivered += bytes.size();
    if (!delivery.request.receive) return keep_in_memory(delivery, bytes) ? bytes.size() : 0;
    return delivery.request.receive(bytes) ? bytes.size() : 0;
  } catch (...) {
    delivery.failure = std::current_exception();
    return 0;
  }
}

// Called by libcurl while the transfer runs, about once a second when nothing arrives; non-zero stops it.
int check_stop(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& request = *static_cast<const HttpsRequest*>(target);
  return request.stop_asked && request.stop_asked() ? 1 : 0;
}

#ifdef KELDRA_UPDATE_TEST_TRUST
// Test builds only: trust the test's own authority and send every connection to its loopback server,
// so the addresses (and their allow-list checks) stay those of the maker's site.
void apply_test_trust(CURL* easy, curl_slist*& connect_to) {
  if (const char* authority = std::getenv("KELDRA_TEST_AUTHORITY")) curl_easy_setopt(easy, CURLOPT_CAINFO, authority);
  // Entries separated by ",", the first that matches a host wins.
  if (const char* targets = std::getenv("KELDRA_TEST_CONNECT_TO")) {
    std::string_view rest(targets);
    while (!rest.empty()) {
      const auto comma = std::min(rest.find(','), rest.size());
      connect_to = curl_slist_append(connect_to, std::string(rest.substr(0, comma)).c_str());
      rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connect_to);
  }
}

std::optional<std::size_t> test_fault_after() {
  const char* bytes = std::getenv("KELDRA_TEST_FAIL_AFTER_BYTES");
  if (bytes == nullptr) return std::nullopt;
  return static_cast<std::size_t>(std::strtoull(bytes, nullptr, 10));
}
#endif

}  // namespace

HttpsResponse https_get(const HttpsRequest& request) {
  static std::once_flag global_init;
  std::call_once(global_init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  HttpsResponse response;
  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) {
    response.start_error = "client HTTPS indisponible";
    return response;
  }
  curl_slist* raw_headers = nullptr;
  for (const auto& h : request.headers) raw_headers = curl_slist_append(raw_headers, h.c_str());
  const std::unique_ptr<curl_slist, ListDeleter> headers(raw_headers);
  char error_text[CURL_ERROR_SIZE] = {};

  CURL* e = easy.get();
  Delivery delivery{e, request, response, nullptr, std::nullopt, 0, {}};
#ifdef KELDRA_UPDATE_TEST_TRUST
  delivery.fail_after = test_fault_after();
#endif
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  // Redirects are followed here, one hop at a time, so that no hop is contacted before it is checked.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(e, CURLOPT_FAILONERROR, request.fail_on_http_error ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, deliver);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &delivery);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, note_header);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &delivery);
  if (request.stop_asked) {
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, check_stop);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &request);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  }
#ifdef KELDRA_UPDATE_TEST_TRUST
  curl_slist* raw_connect_to = nullptr;
  apply_test_trust(e, raw_connect_to);
  const std::unique_ptr<curl_slist, ListDeleter> connect_to(raw_connect_to);
#endif

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + request.time_limit;
  std::string url = request.url;
  for (int redirects = 0;; ++redirects) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      response.transfer_error = "délai de transfert dépassé";
      return response;
    }
    error_text[0] = '\0';
    delivery.location.clear();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
    const CURLcode code = curl_easy_perform(e);
    if (delivery.failure) std::rethrow_exception(delivery.failure);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
    const auto target = redirect_target(delivery, url);
    if (!target) {
      if (code != CURLE_OK) {
        response.transfer_error = error_text[0] != '\0' ? std::string(error_text) : std::string(curl_easy_strerror(code));
      }
      return response;
    }
    if (!request.redirect_allowed || !request.redirect_allowed(*target)) {
      response.refused_redirect = *target;
      return response;
    }
    if (redirects >= request.max_redirects) {
      response.transfer_error = "trop de redirections (plus de " + std::to_string(request.max_redirects) + ")";
      return response;
    }
    url = *target;
  }
}

}  // namespace keldra_gymora::platform
