// Preference files as a start reads them. Whatever the text, what the store then holds must
// save to a text that reads back whole and unchanged: no value that cannot be stored faithfully
// gets in, and nothing that gets in is lost by the next save.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::setLogSink([](eng::LogLevel, std::string_view) {});
  eng::Preferences::setFolder("");  // in memory only
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Preferences& prefs = eng::Preferences::instance();
  const auto read = prefs.loadText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.usable) return 0;
  const std::string saved = prefs.text();
  const auto again = prefs.loadText(saved);
  if (!again.usable || !again.refused.empty() || prefs.text() != saved) std::abort();
  return 0;
}
