/*
 * Checks one link against a fixed prefix and hands only a match, unchanged, to the opener.
 */
#include "files/external_link.hpp"

#include "config.hpp"

#include <string>

namespace keldra_gymora::files {

Outcome open_external_link(std::string_view url, const Opener& open) {
  const std::string prefix = "https://" + std::string(config::kClickToChatHost) + "/";
  if (!url.starts_with(prefix)) return Outcome::failure(std::string(kLinkRefused));
  if (auto error = open(std::string(url))) return Outcome::failure("Ouverture externe impossible : " + *error);
  return Outcome::nothing();
}

}  // namespace keldra_gymora::files
