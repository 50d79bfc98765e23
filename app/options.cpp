#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {

const char* const kUsage =
    "usage: sparkle_salon [options]\n"
    "  --headless              no window, no audio device, fixed frame time\n"
    "  --frames N              stop after N frames\n"
    "  --script FILE           scripted input and expectations (JSON)\n"
    "  --until-scene NAME      stop (status 0) once scene NAME is active\n"
    "  --scene FILE            open FILE instead of the build list's scene 0\n"
    "  --prefs-dir DIR         keep preferences (and the analytics spool) in DIR\n"
    "  --assets DIR            built assets folder\n"
    "  --scenes DIR            scene files and build.json\n"
    "  --screenshot-dir DIR    write screenshots (PNG) into DIR\n"
    "  --screenshot-every N    a screenshot every N frames\n"
    "  --tour N                show every scene of the build list N frames each, save a\n"
    "                          screenshot of each and check its edges and button sizes\n"
    "  --size WxH              window or headless screen size (default 540x960)\n"
    "  --frame-time SECONDS    headless frame time (default 1/60)\n"
    "  --fixed-time            the headless frame time in a window or browser page too\n"
    "  --no-pacing             in a window, frames as fast as they come: no vsync, no sleep,\n"
    "                          no rest while hidden (for measuring; also the preference\n"
    "                          \"FramePacing\" 0)\n"
    "exit status: 0 when the run ended as asked and every expectation held, 1 when an\n"
    "expectation failed or --until-scene was not reached, 2 on a start-up error\n";

namespace {

bool toLong(const char* text, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end && *end == '\0' && end != text;
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char*& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    const char* v = nullptr;
    long n = 0;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fixed-time") {
      o.fixedTime = true;
    } else if (arg == "--no-pacing") {
      o.pacing = false;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames" || arg == "--screenshot-every" || arg == "--tour") {
      if (!value(v)) return std::nullopt;
      if (!toLong(v, n) || n < 0) {
        error = arg + ": not a whole number: " + v;
        return std::nullopt;
      }
      (arg == "--frames" ? o.frames : arg == "--tour" ? o.tour : o.screenshotEvery) = n;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      int w = 0, h = 0;
      char x = 0, extra = 0;
      if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 1 || h < 1 ||
          w > 16384 || h > 16384) {
        error = "--size: expected WxH, got " + std::string(v);
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (arg == "--frame-time") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      const float t = std::strtof(v, &end);
      if (!end || *end != '\0' || !(t > 0.0f && t <= 1.0f)) {
        error = "--frame-time: expected seconds in (0, 1], got " + std::string(v);
        return std::nullopt;
      }
      o.frameTime = t;
    } else {
      std::string* target = arg == "--script"           ? &o.script
                            : arg == "--until-scene"    ? &o.untilScene
                            : arg == "--scene"          ? &o.scene
                            : arg == "--prefs-dir"      ? &o.prefsDir
                            : arg == "--assets"         ? &o.assetsDir
                            : arg == "--scenes"         ? &o.scenesDir
                            : arg == "--screenshot-dir" ? &o.screenshotDir
                                                        : nullptr;
      if (!target) {
        error = "unknown option: " + arg;
        return std::nullopt;
      }
      if (!value(v)) return std::nullopt;
      *target = v;
    }
  }
  return o;
}

}  // namespace app
