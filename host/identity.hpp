#pragma once
// The application's identity and window settings, fixed at build time.

#include <string_view>

namespace keldra_gymora {

struct WindowSettings {
  std::string_view label;
  std::string_view title;
  int width;
  int height;
  int min_width;
  int min_height;
};

struct Identity {
  std::string_view product_name;
  std::string_view version;
  std::string_view package_id;
  // Upper case in document references, lower case in file names.
  std::string_view short_code;
  std::string_view entry_document;
  WindowSettings window;
};

inline constexpr Identity kIdentity{
    .product_name = "KELDRA Gymora",
    .version = "2.1.0",
    .package_id = "com.keldra.gymora",
    .short_code = "FIT",
    .entry_document = "index.html",
    .window = {.label = "main", .title = "KELDRA Gymora", .width = 1200, .height = 800,
               .min_width = 360, .min_height = 560},
};

}  // namespace keldra_gymora
