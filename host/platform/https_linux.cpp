#include "platform/https.hpp"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>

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
  const HttpsRequest& request;
  HttpsResponse& response;
  std::exception_ptr failure;
  std::optional<std::size_t> fail_after;  // test builds: a fault in the middle of the body
  std::size_t delivered = 0;
};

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

#ifdef KELDRA_UPDATE_TEST_TRUST
// Test builds only: trust the test's own authority and send every connection to its loopback server,
// so the addresses (and their allow-list checks) stay those of the maker's site.
void apply_test_trust(CURL* easy, curl_slist*& connect_to) {
  if (const char* authority = std::getenv("KELDRA_TEST_AUTHORITY")) curl_easy_setopt(easy, CURLOPT_CAINFO, authority);
  if (const char* target = std::getenv("KELDRA_TEST_CONNECT_TO")) {
    connect_to = curl_slist_append(connect_to, target);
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

  Delivery delivery{request, response, nullptr, std::nullopt};
#ifdef KELDRA_UPDATE_TEST_TRUST
  delivery.fail_after = test_fault_after();
#endif
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(request.time_limit.count()));
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, request.user_agent.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(e, CURLOPT_FAILONERROR, request.fail_on_http_error ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, deliver);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &delivery);
#ifdef KELDRA_UPDATE_TEST_TRUST
  curl_slist* raw_connect_to = nullptr;
  apply_test_trust(e, raw_connect_to);
  const std::unique_ptr<curl_slist, ListDeleter> connect_to(raw_connect_to);
#endif

  const CURLcode code = curl_easy_perform(e);
  if (delivery.failure) std::rethrow_exception(delivery.failure);
  if (code != CURLE_OK) {
    response.transfer_error = error_text[0] != '\0' ? std::string(error_text) : std::string(curl_easy_strerror(code));
  }
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
  // A redirect that was not followed (a refused protocol) names where the server wanted to go.
  char* url = nullptr;
  if (curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &url) == CURLE_OK && url != nullptr && code != CURLE_OK) {
    response.final_url = url;
  } else if (curl_easy_getinfo(e, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr) {
    response.final_url = url;
  }
  return response;
}

}  // namespace keldra_gymora::platform
