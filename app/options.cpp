/*
 * Turns the command line into an Options, starting from its defaults and going through the
 * arguments once, left to right. Options match by their exact text, and one that takes a value
 * moves the loop past it. Numbers are checked against their limits here, so the caller gets values
 * in range or nothing: the first bad argument ends the parse with a message in `error`. A repeated
 * option overwrites its earlier value.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

namespace app {

// The defaults in this text repeat the initializers of Options (540x960, 1/60, 20, 30), so change
// both together. The header's extern declaration gives this const pointer external linkage;
// without it the name would be local to this file.
const char* const kUsage =
    "usage: sparkle_salon [options]\n"
    "  --headless              no window, no audio device, fixed frame time\n"
    "  --frames N              stop after N frames\n"
    "  --script FILE           scripted input and expectations (JSON)\n"
    "  --until-scene NAME      stop (status 0) once scene NAME is active\n"
    "  --scene FILE            open FILE instead of the build list's scene 0\n"
    "  --start N               open build index N first (default 0)\n"
    "  --prefs-dir DIR         keep preferences (and the analytics spool) in DIR\n"
    "  --assets DIR            built assets folder\n"
    "  --scenes DIR            scene files and build.json\n"
    "  --screenshot-dir DIR    write screenshots (PNG) into DIR\n"
    "  --screenshot-every N    a screenshot every N frames\n"
    "  --tour N                show every scene of the build list N frames each, save a\n"
    "                          screenshot of each and check its edges and button sizes\n"
    "  --tour-rest             with --tour: then leave each scene alone until it rests\n"
    "                          (its quiet spell cut short) and check it presents nothing\n"
    "  --size WxH              window or headless screen size (default 540x960)\n"
    "  --frame-time SECONDS    headless frame time (default 1/60)\n"
    "  --fixed-time            the headless frame time in a window or browser page too\n"
    "  --no-pacing             in a window, frames as fast as they come: no vsync, no sleep,\n"
    "                          no rest while hidden (for measuring; also the preference\n"
    "                          \"FramePacing\" 0)\n"
    "  --rest-after SECONDS    a screen nobody touches comes to rest after SECONDS: its\n"
    "                          ambient loops stop and it presents only what changes\n"
    "                          (default 20; 0: never)\n"
    "  --ambient-hz N          ambient loops (bobbing, pulsing, sparkling) move N times a\n"
    "                          second, so a screen of nothing else draws only those frames\n"
    "                          (default 30; 0: every frame)\n"
    "exit status: 0 when the run ended as asked and every expectation held, 1 when an\n"
    "expectation failed or --until-scene was not reached, 2 on a start-up error\n";

namespace {

// Well inside int, to which --size casts both sides.
constexpr long kMaxSide = 16384;
// In seconds: one day, 24 * 3600.
constexpr long kMaxRestAfter = 86400;
constexpr long kMaxAmbientHz = 1000;

// The whole text as a number in [min, max]: digits only, and no overflow (strtol would saturate
// a too long one to its largest value and take it).
bool wholeNumber(std::string_view text, long min, long max, long& out) {
  // Digits only also rules out a sign and leading spaces, which strtoll would accept, so the -1
  // defaults of `frames` and `tour` cannot be typed in. Leading zeros count towards the 19
  // characters.
  if (text.empty() || text.size() > 19 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number. 9999999999999999999 passes the length test and is caught by ERANGE.
  errno = 0;
  // strtoll needs a terminated string, which a view into a longer text does not promise.
  const std::string digits(text);
  const long long v = std::strtoll(digits.c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max) return false;
  // The limits were compared as long long, so the cast loses nothing even where long is 32 bits.
  out = static_cast<long>(v);
  return true;
}

std::string range(long min, long max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

std::optional<Options> parseOptions(int argc, const char* const* argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps `i` onto the next argument, whatever it looks like, so the loop does not read it as an
    // option. `out` points into argv.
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
    } else if (arg == "--tour-rest") {
      o.tourRest = true;
    } else if (arg == "--no-pacing") {
      o.pacing = false;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted: parsing goes on, and a bad argument after it still fails.
      o.help = true;
    } else if (arg == "--frames" || arg == "--screenshot-every" || arg == "--tour" ||
               arg == "--start" || arg == "--rest-after" || arg == "--ambient-hz") {
      if (!value(v)) return std::nullopt;
      // `startIndex` is an int, so its limit makes the later cast lossless.
      const long max = arg == "--start"        ? INT_MAX
                       : arg == "--rest-after" ? kMaxRestAfter
                       : arg == "--ambient-hz" ? kMaxAmbientHz
                                               : LONG_MAX;
      if (!wholeNumber(v, 0, max, n)) {
        error = arg + ": expected " + range(0, max) + ", got " + v;
        return std::nullopt;
      }
      if (arg == "--start")
        o.startIndex = static_cast<int>(n);
      else if (arg == "--rest-after")
        o.restAfter = n;
      else if (arg == "--ambient-hz")
        o.ambientHz = n;
      else
        (arg == "--frames" ? o.frames : arg == "--tour" ? o.tour : o.screenshotEvery) = n;
    } else if (arg == "--size") {
      if (!value(v)) return std::nullopt;
      const std::string_view text(v);
      const size_t x = text.find('x');
      long w = 0, h = 0;
      // "540x960" splits at 3 into 540 and 960. "540x960x2" leaves "960x2", which is not all
      // digits, and "540x" leaves an empty height; both are refused. The npos test must come
      // first, as x + 1 would wrap to 0.
      if (x == std::string_view::npos || !wholeNumber(text.substr(0, x), 1, kMaxSide, w) ||
          !wholeNumber(text.substr(x + 1), 1, kMaxSide, h)) {
        error = "--size: expected WxH, each " + range(1, kMaxSide) + ", got " + v;
        return std::nullopt;
      }
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (arg == "--frame-time") {
      if (!value(v)) return std::nullopt;
      char* end = nullptr;
      const float t = std::strtof(v, &end);
      // "1/60" stops at the slash and is refused. The range test is negated so that NaN, which
      // fails every comparison, is refused too; empty text gives 0 and fails it as well.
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
      // Tested before the value is taken, so an unknown last argument is reported as unknown, not
      // as lacking a value.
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
