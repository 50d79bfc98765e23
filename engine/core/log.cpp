/*
 * Passes each line to one replaceable sink while holding a mutex that setLogSink also takes, so
 * the sink cannot change halfway through a line. LogCapture installs itself as that sink and puts
 * the previous one back when it goes, so nested captures must end in reverse order.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/game_object.h"

namespace eng {
namespace {

void stderrSink(LogLevel level, std::string_view text) {
  const char* tag = level == LogLevel::Error     ? "error"
                    : level == LogLevel::Warning ? "warn"
                                                 : "info";
  // The precision bounds the read, as a string_view need not end in a null byte.
  std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

LogSink& sink() {
  static LogSink s = stderrSink;
  return s;
}

// Lines may come from a worker thread (the analytics check); one line at a time.
std::recursive_mutex& sinkMutex() {
  // Recursive, so a sink that logs a line itself does not deadlock on its own thread.
  static std::recursive_mutex m;
  return m;
}

}  // namespace

void log(LogLevel level, std::string_view text, const GameObject* context) {
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  if (context) {
    std::string line = context->name + ": ";
    line += text;
    sink()(level, line);
  } else {
    sink()(level, text);
  }
}

std::string numberText(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

LogSink setLogSink(LogSink s) {
  std::lock_guard<std::recursive_mutex> lock(sinkMutex());
  LogSink old = sink();
  sink() = s ? std::move(s) : LogSink(stderrSink);
  return old;
}

LogCapture::LogCapture(bool echo) {
  // An empty sink is set first just to obtain the old one, which the lambda must hold before it is
  // installed.
  previous_ = setLogSink({});
  LogSink prev = previous_;
  setLogSink([this, echo, prev](LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
    if (echo && prev) prev(level, text);
  });
}

LogCapture::~LogCapture() {
  setLogSink(previous_);
}

bool LogCapture::contains(std::string_view fragment) const {
  return count(fragment) > 0;
}

int LogCapture::count(std::string_view fragment) const {
  int n = 0;
  // Counts lines, not occurrences: a fragment found twice in one line adds 1.
  for (auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace eng
