#pragma once
// The one log of the engine. Lines are short fixed words or values; nothing reaches the player.
// The default sink writes to stderr; the platform layer installs the SDL log (logcat on
// Android) at start-up, and tests capture lines with LogCapture. Lines may be written from any
// thread; they reach the sink one at a time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Writes one line. A context object, when given, is named at the start of the line.
void log(LogLevel level, std::string_view text, const GameObject* context = nullptr);
inline void logInfo(std::string_view text, const GameObject* context = nullptr) {
  log(LogLevel::Info, text, context);
}
inline void logWarning(std::string_view text, const GameObject* context = nullptr) {
  log(LogLevel::Warning, text, context);
}
inline void logError(std::string_view text, const GameObject* context = nullptr) {
  log(LogLevel::Error, text, context);
}

/// `v` as the log writes numbers: printf's "%g", six significant digits ("0.25", "1e-07"), as
/// a C++ stream would.
std::string numberText(double v);

/// Replaces the sink; an empty function restores the stderr sink. Returns the previous sink.
LogSink setLogSink(LogSink sink);

/// Collects every line written while it lives (and still passes them on to the previous sink
/// when `echo` is set). For tests.
class LogCapture {
 public:
  explicit LogCapture(bool echo = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some line contains `fragment`.
  bool contains(std::string_view fragment) const;
  /// Number of lines that contain `fragment`.
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  LogSink previous_;
};

}  // namespace eng
