#pragma once
// The runner's command line.

#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  long frames = -1;           // stop after this many frames (-1: run until quit)
  std::string script;         // scripted input and expectations (JSON)
  std::string untilScene;     // stop with success once this scene is active
  std::string scene;          // open this scene file instead of build index 0
  int startIndex = 0;         // the build index opened first
  std::string prefsDir;       // preference folder (tests)
  std::string assetsDir;      // built assets (catalogue, PNGs, sounds, font)
  std::string scenesDir;      // scene files and the build list
  std::string screenshotDir;  // where screenshots go
  long screenshotEvery = 0;   // a screenshot every N frames (0: only named ones)
  long tour = -1;             // show every scene of the build list for this many frames
  bool tourRest = false;      // and then check that it comes to rest
  int width = 540;
  int height = 960;
  bool fixedTime = false;          // a fixed frame time in a window or page too (scripts)
  float frameTime = 1.0f / 60.0f;  // fixed frame time of headless and --fixed-time runs
  bool pacing = true;              // windowed play waits for the display (see FramePacer)
  long restAfter = 20;             // seconds without input before a screen rests; 0: never
  long ambientHz = 30;             // steps a second of the ambient loops; 0: every frame
  bool help = false;
};

/// Parses argv; on a bad argument returns none and sets `error`.
std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;

}  // namespace app
