# The Windows program: keldra-gymora.exe with the whole command table, the stdio bridge, the
# Wi-Fi server and the browser window, on the system's own libraries (BCrypt, WinHTTP, the shell,
# Winsock) instead of OpenSSL and libcurl. Included from host/CMakeLists.txt.

add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
# One self-contained program: no mingw runtime DLL to ship beside it.
add_link_options(-static -static-libgcc -static-libstdc++)

# Header-only libraries through a folder of links to just them: the build machine's /usr/include,
# whose system headers are Linux's, never enters the cross compiler's search path.
set(KELDRA_THIRD_PARTY ${CMAKE_BINARY_DIR}/third_party)
file(MAKE_DIRECTORY ${KELDRA_THIRD_PARTY})
foreach(entry asio asio.hpp nlohmann)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing (libasio-dev, nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${KELDRA_THIRD_PARTY}/${entry} SYMBOLIC)
endforeach()
add_library(keldra_third_party INTERFACE)
target_include_directories(keldra_third_party SYSTEM INTERFACE ${KELDRA_THIRD_PARTY})

set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)

# The interface bundle, embedded at build time by a tool that runs here, so it is built with the
# build machine's own compiler.
find_program(KELDRA_NATIVE_CXX NAMES c++ g++ REQUIRED)
set(KELDRA_UI_DIST ${PROJECT_SOURCE_DIR}/ui/dist)
set(KELDRA_GEN ${CMAKE_CURRENT_BINARY_DIR}/gen)
set(embed_tool ${CMAKE_CURRENT_BINARY_DIR}/native/embed_assets)
add_custom_command(
  OUTPUT ${embed_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/native
  COMMAND ${KELDRA_NATIVE_CXX} -std=c++20 -O1 ${CMAKE_CURRENT_SOURCE_DIR}/assets/embed_assets.cpp -o ${embed_tool}
  DEPENDS assets/embed_assets.cpp
  COMMENT "Building the asset embedder for this machine"
  VERBATIM)
add_custom_command(
  OUTPUT ${KELDRA_GEN}/embedded_assets_data.S ${KELDRA_GEN}/embedded_assets_table.cpp
  COMMAND ${embed_tool} ${KELDRA_UI_DIST} ${KELDRA_GEN}
  DEPENDS ${embed_tool} ${KELDRA_UI_DIST}/index.html
  COMMENT "Embedding the interface bundle"
  VERBATIM)
add_library(keldra_assets STATIC
  assets/content_types.cpp
  ${KELDRA_GEN}/embedded_assets_data.S
  ${KELDRA_GEN}/embedded_assets_table.cpp)
target_include_directories(keldra_assets PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_library(keldra_platform STATIC
  platform/durable_windows.cpp
  platform/error_text_windows.cpp
  platform/hex.cpp
  platform/https_location.cpp
  platform/memory_windows.cpp
  platform/platform_windows.cpp
  platform/start_failure_windows.cpp
  platform/windows_text.cpp)
target_include_directories(keldra_platform PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(keldra_platform PUBLIC bcrypt advapi32 shell32 ole32 user32)

add_library(keldra_names STATIC files/name_cleaning.cpp)
target_include_directories(keldra_names PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

add_library(keldra_update STATIC ${KELDRA_UPDATE_SOURCES})
target_include_directories(keldra_update PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(keldra_update PUBLIC keldra_platform keldra_names keldra_third_party)

# Every source file directly in lan/ belongs to the server (its tests, tools and fuzz target sit in
# folders of their own), so the list follows the Linux build's without being copied.
file(GLOB KELDRA_LAN_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/lan/*.cpp)
add_library(keldra_lan STATIC ${KELDRA_LAN_SOURCES})
target_include_directories(keldra_lan PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(keldra_lan PUBLIC ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(keldra_lan PUBLIC keldra_assets keldra_names keldra_platform keldra_third_party ZLIB::ZLIB
  ws2_32 mswsock)

add_library(keldra_core STATIC ${KELDRA_CORE_SOURCES})
target_include_directories(keldra_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(keldra_core PUBLIC keldra_assets keldra_platform keldra_names keldra_lan keldra_update
  keldra_third_party)

add_library(keldra_browser_shell STATIC ${KELDRA_BROWSER_SHELL_SOURCES} platform/browser_process_windows.cpp)
target_link_libraries(keldra_browser_shell PUBLIC keldra_core)

add_executable(keldra-gymora main.cpp platform/https_windows.cpp shell/default_browser_shell.cpp)
target_link_libraries(keldra-gymora PRIVATE keldra_browser_shell keldra_core winhttp)
set_target_properties(keldra-gymora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

include(${PROJECT_SOURCE_DIR}/cmake/windows_program.cmake)

# The test-only host of the update tests under Wine (scripts/test-windows): a console program whose
# WinHTTP client also trusts the test's authority and connects every address to the test's loopback
# server, checking the certificate against the address's own name (KELDRA_TEST_AUTHORITY,
# KELDRA_TEST_CONNECT_TO); the shipped program is compiled without either.
option(KELDRA_UPDATE_TEST_TRUST "Build the test-only host whose HTTPS client trusts a test authority" OFF)
if(KELDRA_UPDATE_TEST_TRUST)
  add_executable(keldra-gymora-update-test main.cpp platform/https_windows.cpp shell/default_browser_shell.cpp)
  target_compile_definitions(keldra-gymora-update-test PRIVATE KELDRA_UPDATE_TEST_TRUST)
  target_link_libraries(keldra-gymora-update-test PRIVATE keldra_browser_shell keldra_core winhttp crypt32)
  add_executable(keldra_fake_installer tests/fake_installer.c)
  set_target_properties(keldra-gymora-update-test keldra_fake_installer PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
endif()
