#include "platform/https.hpp"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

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
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct MemoryBody {
  HttpsResponse& response;
  std::optional<std::size_t> limit;
};

// Returning less than was given makes libcurl stop the transfer.
std::size_t append_to_memory(char* data, std::size_t size, std::size_t count, void* target) {
  auto& memory = *static_cast<MemoryBody*>(target);
  const std::size_t bytes = size * count;
  if (memory.limit && bytes > *memory.limit - memory.response.body.size()) {
    memory.response.body_over_limit = true;
    return 0;
  }
  memory.response.body.append(data, bytes);
  return bytes;
}

std::size_t append_to_file(char* data, std::size_t size, std::size_t count, void* target) {
  return std::fwrite(data, size, count, static_cast<std::FILE*>(target)) * size;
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
  std::unique_ptr<std::FILE, FileCloser> file;
  if (request.save_to) {
    file.reset(std::fopen(request.save_to->c_str(), "wb"));
    if (!file) {
      response.start_error = std::strerror(errno);
      return response;
    }
  }

  curl_slist* raw_headers = nullptr;
  for (const auto& h : request.headers) raw_headers = curl_slist_append(raw_headers, h.c_str());
  const std::unique_ptr<curl_slist, ListDeleter> headers(raw_headers);
  char error_text[CURL_ERROR_SIZE] = {};

  MemoryBody memory{response, request.body_limit};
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
  if (file) {
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, append_to_file);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, file.get());
  } else {
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, append_to_memory);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &memory);
  }
#ifdef KELDRA_UPDATE_TEST_TRUST
  curl_slist* raw_connect_to = nullptr;
  apply_test_trust(e, raw_connect_to);
  const std::unique_ptr<curl_slist, ListDeleter> connect_to(raw_connect_to);
#endif

  const CURLcode code = curl_easy_perform(e);
  if (file && std::fflush(file.get()) != 0 && code == CURLE_OK) response.transfer_error = std::strerror(errno);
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
