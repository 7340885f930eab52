#pragma once
// Switches LC_NUMERIC to German (decimal comma, '.' groups) for the length of
// a scope. When the system has no compiled de_DE locale, it is compiled once
// into the build tree from the system's locale sources, if those exist.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace Tavrix::Config::testing {

class GermanNumbers {
 public:
  GermanNumbers() : _previous(std::setlocale(LC_NUMERIC, nullptr)) {
    _active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
              (CompileLocale() && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr);
  }
  ~GermanNumbers() { std::setlocale(LC_NUMERIC, _previous.c_str()); }
  GermanNumbers(const GermanNumbers&) = delete;
  GermanNumbers& operator=(const GermanNumbers&) = delete;

  bool Active() const { return _active; }

 private:
  static bool CompileLocale() {
    static const bool compiled = [] {
      if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE")) return false;
      const std::string dir = std::string(REELHAVEN_BINARY_DIR) + "/test-locales";
      const std::string target = dir + "/de_DE.UTF-8";
      if (!std::filesystem::exists(target)) {
        // Test programs run in parallel: compile aside, then move in whole.
        const std::string aside = target + ".tmp" + std::to_string(getpid());
        std::filesystem::create_directories(dir);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + aside + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        std::error_code ignored;
        std::filesystem::rename(aside, target, ignored);
        std::filesystem::remove_all(aside, ignored);
        if (!std::filesystem::exists(target)) return false;
      }
      setenv("LOCPATH", dir.c_str(), 1);
      return true;
    }();
    return compiled;
  }

  std::string _previous;
  bool _active = false;
};

}  // namespace Tavrix::Config::testing
