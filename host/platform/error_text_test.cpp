#include "platform/error_text.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace keldra_gymora::platform {
namespace {

TEST(ErrorText, LinuxKeepsTheCLibraryTextsAndNamesAMissingCode) {
  errno = EACCES;
  EXPECT_EQ(last_error_text(), std::strerror(EACCES));
  // With no failure code the fixed unknown text is expected, never strerror(0).
  errno = 0;
  EXPECT_EQ(last_error_text(), kUnknownSystemError) << "never \"Success\" after a failure";
  const auto not_a_folder = std::make_error_code(std::errc::not_a_directory);
  EXPECT_EQ(error_text(not_a_folder), not_a_folder.message());
}

}  // namespace
}  // namespace keldra_gymora::platform
