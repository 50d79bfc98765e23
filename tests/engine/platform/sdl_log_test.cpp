/*
 * Records SDL's output in a vector by swapping in an own output function, then logs three lines
 * through the engine and checks their text, priority and category. SDL's output function is
 * process-wide, so the old one is saved first and put back at the end.
 */
#include "engine/platform/sdl_log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

struct SdlLine {
  int category;
  SDL_LogPriority priority;
  std::string text;
};

void collect(void* userdata, int category, SDL_LogPriority priority, const char* message) {
  static_cast<std::vector<SdlLine>*>(userdata)->push_back({category, priority, message});
}

TEST(SdlLog, EngineLinesReachSdlAtTheirPriorityUnfiltered) {
  SDL_LogOutputFunction oldFn = nullptr;
  void* oldData = nullptr;
  SDL_LogGetOutputFunction(&oldFn, &oldData);
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);  // what installSdlLog must undo
  std::vector<SdlLine> lines;
  SDL_LogSetOutputFunction(collect, &lines);

  eng::installSdlLog();
  eng::logInfo("loadscene");
  eng::logWarning("cheks");
  eng::logError("ho gya");

  // Runs before the assertions: ASSERT_EQ returns from the test when it fails, and SDL would then
  // keep a pointer to a vector that no longer exists.
  eng::setLogSink({});
  SDL_LogSetOutputFunction(oldFn, oldData);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "loadscene");
  EXPECT_EQ(lines[0].priority, SDL_LOG_PRIORITY_INFO);
  EXPECT_EQ(lines[1].priority, SDL_LOG_PRIORITY_WARN);
  EXPECT_EQ(lines[2].priority, SDL_LOG_PRIORITY_ERROR);
  EXPECT_EQ(lines[2].category, SDL_LOG_CATEGORY_APPLICATION);
}

}  // namespace
