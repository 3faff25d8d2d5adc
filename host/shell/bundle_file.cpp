#include "shell/bundle_file.hpp"

#include "identity.hpp"

namespace keldra_gymora {

const assets::Asset* bundle_file(std::string_view request_path) {
  while (request_path.starts_with('/')) request_path.remove_prefix(1);
  if (const auto* file = request_path.empty() ? nullptr : assets::find(request_path)) return file;
  return assets::find(kIdentity.entry_document);
}

}  // namespace keldra_gymora
