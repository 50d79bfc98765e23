/*
 * Forwards each engine log line to SDL's log, errors and warnings at their own priorities and the
 * rest as info.
 */
#include "engine/platform/sdl_log.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

void installSdlLog() {
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_VERBOSE);
  setLogSink([](LogLevel level, std::string_view text) {
    SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                               : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                            : SDL_LOG_PRIORITY_INFO;
    // The view need not end in a zero byte, so its length goes along with it.
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(text.size()),
                   text.data());
  });
}

}  // namespace eng
