#pragma once
// The program that the black-box tests start, so that each suite is written once and runs against
// both builds: the Linux program itself, or, when KELDRA_HOST_COMMAND is set, that command line, such
// as "wine /…/build-windows/keldra-gymora.exe". Under Wine (KELDRA_WINE_TEMPLATE names a prefix made
// once per run), each HostProgram gets its own prefix, a link-copy of the template whose Documents and
// AppData\Local folders are the test's HOME/Documents and HOME/data: the places the Linux program
// uses under the same HOME, so the checks read the same files on both. The prefix itself lies beside
// the template, outside HOME, so a test may remove HOME while Wine's server still writes its registry.

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace keldra_gymora::testing {

class HostProgram {
 public:
  explicit HostProgram(const std::string& built_binary) {
    if (const char* command = std::getenv("KELDRA_HOST_COMMAND"); command != nullptr && *command != '\0') {
      std::istringstream words(command);
      for (std::string word; words >> word;) command_.push_back(word);
    } else {
      command_.push_back(built_binary);
    }
    if (const char* wine_template = std::getenv("KELDRA_WINE_TEMPLATE"); wine_template != nullptr && *wine_template) {
      wine_template_ = wine_template;
    }
  }

  bool under_wine() const { return !wine_template_.empty(); }

  // The command line for `arguments`, the program first.
  std::vector<std::string> argv(const std::vector<std::string>& arguments) const {
    auto all = command_;
    all.insert(all.end(), arguments.begin(), arguments.end());
    return all;
  }

  HostProgram(const HostProgram&) = delete;
  HostProgram& operator=(const HostProgram&) = delete;
  ~HostProgram() { finish(); }

  // Makes `home` ready for a run and returns the variables of its environment, beyond `extra`.
  std::vector<std::string> environment(const std::filesystem::path& home, std::vector<std::string> extra) {
    extra.push_back("HOME=" + home.string());
    if (!under_wine()) return extra;
    namespace fs = std::filesystem;
    if (prefix_.empty()) {
      // Beside the template: hard links need the same file system.
      prefix_ = wine_template_.parent_path() / ("keldra-wine-" + std::to_string(std::random_device{}()) +
                                                std::to_string(std::random_device{}()));
      const fs::path& prefix = prefix_;
      // Files are hard links (Wine replaces what it changes rather than writing into it), except the
      // registry, which is copied whole.
      fs::copy(wine_template_, prefix,
               fs::copy_options::recursive | fs::copy_options::create_hard_links | fs::copy_options::copy_symlinks);
      for (const auto& entry : fs::directory_iterator(wine_template_)) {
        if (entry.is_regular_file()) {
          fs::remove(prefix / entry.path().filename());
          fs::copy_file(entry.path(), prefix / entry.path().filename());
        }
      }
      const fs::path user = user_folder(prefix);
      link_folder(user / "Documents", home / "Documents");
      link_folder(user / "AppData" / "Local", home / "data");
    }
    extra.push_back("WINEPREFIX=" + prefix_.string());
    extra.push_back("WINEDEBUG=-all");
    extra.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
    return extra;
  }

  // How the program names a file at `relative` under HOME/Documents in its answers.
  std::string documents_path(const std::filesystem::path& home, const std::string& relative) const {
    if (!under_wine()) return (home / "Documents" / relative).string();
    return windows_path("Documents\\" + relative);
  }

  // How the program names a file at `relative` under its local data folder (HOME/data) in its answers.
  std::string local_data_path(const std::filesystem::path& home, const std::string& relative) const {
    if (!under_wine()) return (home / "data" / relative).string();
    return windows_path("AppData\\Local\\" + relative);
  }

  // What the desktop's opener receives for a file the program named `named` (see documents_path):
  // the path itself on Linux; under Wine, a file address through the prefix's drive folder.
  std::string opened_as(const std::string& named) const {
    if (!under_wine()) return named;
    std::string address = "file://" + (prefix_ / "dosdevices" / "c:").string();
    for (const char c : named.substr(2)) {
      if (c == '\\') address += '/';
      else if (c == ' ') address += "%20";
      else address += c;
    }
    return address;
  }

  // Ends what the runs left behind: Wine's server for the prefix, waited for, then the prefix.
  void finish() {
    if (prefix_.empty()) return;
    const std::string variable = "WINEPREFIX='" + prefix_.string() + "' ";
    const std::string stop = variable + "wineserver -k 2>/dev/null; " + variable + "wineserver -w 2>/dev/null";
    [[maybe_unused]] const int ignored = std::system(stop.c_str());
    std::error_code ec;
    std::filesystem::remove_all(prefix_, ec);
    prefix_.clear();
  }

 private:
  // `relative` under the prefix's user folder, as the program names it.
  std::string windows_path(const std::string& relative) const {
    std::string windows = "C:\\users\\" + user_folder(prefix_).filename().string() + "\\" + relative;
    for (auto& c : windows) {
      if (c == '/') c = '\\';
    }
    return windows;
  }

  static std::filesystem::path user_folder(const std::filesystem::path& prefix) {
    for (const auto& entry : std::filesystem::directory_iterator(prefix / "drive_c" / "users")) {
      if (entry.path().filename() != "Public") return entry.path();
    }
    return prefix / "drive_c" / "users" / "Public";
  }

  static void link_folder(const std::filesystem::path& link, const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    std::filesystem::remove_all(link, ec);
    std::filesystem::create_directory_symlink(target, link, ec);
  }

  std::vector<std::string> command_;
  std::filesystem::path wine_template_;
  std::filesystem::path prefix_;
};

}  // namespace keldra_gymora::testing
