/*
 * Builds the policy text for the window's pages by splicing the maker's domain into a fixed
 * directive string.
 */
#include "shell/content_security_policy.hpp"

namespace keldra_gymora {

std::string content_security_policy(std::string_view maker_domain) {
  const std::string domain(maker_domain);
  return "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; "
         "connect-src 'self' https://" + domain + " https://www." + domain +
         " http://127.0.0.1:* http://localhost:*";
}

}  // namespace keldra_gymora
