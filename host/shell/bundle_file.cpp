#include "shell/bundle_file.hpp"

#include "identity.hpp"

#ifdef KELDRA_UPDATE_TEST_TRUST
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#endif

namespace keldra_gymora {
namespace {

#ifdef KELDRA_UPDATE_TEST_TRUST
// Test builds only: the bundle as if the maker's key were a test's own (KELDRA_TEST_KEY_SWAP="maker:test"),
// so that a test signs its manifests without the maker's private key while the page verifies them unchanged.
// Each changed copy lives as long as the program, as the embedded bytes do.
const assets::Asset* with_test_key(const assets::Asset* file) {
  const char* swap = std::getenv("KELDRA_TEST_KEY_SWAP");
  if (file == nullptr || swap == nullptr) return file;
  const std::string_view pair(swap);
  const std::size_t colon = pair.find(':');
  if (colon == 0 || colon == std::string_view::npos) return file;
  const std::string_view maker = pair.substr(0, colon);
  const std::string_view test = pair.substr(colon + 1);

  static std::mutex mutex;
  static std::map<std::string_view, std::pair<std::string, assets::Asset>> copies;
  const std::lock_guard lock(mutex);
  auto [entry, added] = copies.try_emplace(file->path);
  auto& [text, copy] = entry->second;
  if (added) {
    text.assign(reinterpret_cast<const char*>(file->bytes.data()), file->bytes.size());
    for (std::size_t at = text.find(maker); at != std::string::npos; at = text.find(maker, at + test.size())) {
      text.replace(at, maker.size(), test);
    }
    copy = {file->path, file->content_type,
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())};
  }
  return &copy;
}
#else
const assets::Asset* with_test_key(const assets::Asset* file) { return file; }
#endif

}  // namespace

const assets::Asset* bundle_file(std::string_view request_path) {
  while (request_path.starts_with('/')) request_path.remove_prefix(1);
  if (const auto* file = request_path.empty() ? nullptr : assets::find(request_path)) return with_test_key(file);
  return with_test_key(assets::find(kIdentity.entry_document));
}

}  // namespace keldra_gymora
