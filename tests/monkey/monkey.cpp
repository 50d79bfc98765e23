// The monkey: seeded random input over the whole game, played by the real runner headless.
//
//   salon_monkey --game build/asan/app/sparkle_salon [--frames 2000] [--seed 1] [--start all]
//                [--growth 10] [--scenes scenes] [--work DIR]
//
// For every scene of the build list in turn (or the one --start names) it writes input scripts
// of taps, world taps, drags, strokes of single fingers, bursts of up to 30 fingers at once
// (finger ids past the canvas's 20), back and mute keys, focus and background changes and window
// resizes (from 1 x 1 to 2048 x 2048 and back to a small 9:16 screen), and plays them:
//   - a probe of frames frames with every kind of input through the whole build list, started
//     again from the same scene whenever the player quits, until its frames are spent;
//   - a growth pair in that scene alone (given as --scene, so that a way out leads nowhere: the
//     asset cache keeps every picture met, by design, and a longer run through the game meets
//     more of them): one script without the back key and resizes (see Monkey) played for
//     frames / growth frames and then for all its frames; the longer run must not need more
//     peak memory than the shorter one and a small margin.
// A run fails on a crash, a sanitizer report, a failed expectation (every scene keeps exactly
// one active "Main Camera") or a refused start. The scripts and logs stay in the work folder.

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/json_read.h"
#include "tests/spawn_logged.h"
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The longer run may need a tenth more than the shorter one, and 32 MB: room for the allocator's
// own growth and for a picture or sound first met late, far less than a leak of every frame or
// event over ten times the frames would add.
constexpr long kGrowthTenths = 1;
constexpr long kGrowthKb = 32 * 1024;
// The screen the runs start on: 9:16 at a quarter of the UI's reference size, because the
// software renderer under the sanitizers pays for every pixel.
constexpr int kScreen[2] = {270, 480};

struct Options {
  std::string game;
  std::string scenes = SALON_SCENES_DIR;
  std::string work = "monkey";
  long frames = 2000;
  std::uint64_t seed = 1;
  int start = -1;  // every scene
  long growth = 10;
};

// ---- The script generator ------------------------------------------------------------------

class Monkey {
 public:
  /// Probes use every kind of input. Growth runs leave out the back key (so that the player
  /// cannot quit) and resizes: each new window surface lands at fresh addresses whose shadow
  /// the address sanitizer keeps, about 2 MB a resize that is no memory of the game's.
  Monkey(std::uint64_t seed, bool everything) : rng_(seed), everything_(everything) {}

  json script(long frames) {
    json s = json::array();
    for (long f = 4; f < frames; ++f) {
      if (f % 250 == 0) add(s, f, {{"expect", {{"count", {{"Main Camera", 1}}}}}});
      if (chance(0.35)) act(s, f);
    }
    return s;
  }

 private:
  static void add(json& s, long frame, json entry) {
    entry["frame"] = frame;
    s.push_back(std::move(entry));
  }

  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // A point on the screen or a little past its edges.
  json point() {
    return {between(-kScreen[0] / 10, kScreen[0] * 11 / 10),
            between(-kScreen[1] / 10, kScreen[1] * 11 / 10)};
  }

  void act(json& s, long f) {
    const int pick = between(0, 99);
    if (pick < 30) {
      add(s, f, {{"tap", point()}});
    } else if (pick < 35) {
      add(s, f, {{"tap", {{"world", {between(-7, 7), between(-12, 12)}}}}});
    } else if (pick < 50) {
      add(s, f, {{"drag", {{"from", point()}, {"to", point()}, {"frames", between(1, 40)}}}});
    } else if (pick < 70) {
      stroke(s, f, between(0, 63));
    } else if (pick < 72) {
      for (int finger = 0, n = between(21, 30); finger < n; ++finger) stroke(s, f, finger);
    } else if (pick < 76) {
      add(s, f, {{"key", everything_ ? (chance(0.5) ? "escape" : "back") : "m"}});
    } else if (pick < 79) {
      add(s, f, {{"key", "m"}});
    } else if (pick < 85) {
      const char* what = chance(0.5) ? "focus" : "background";
      const bool focus = what[0] == 'f';
      add(s, f, {{what, !focus}});
      add(s, f + between(1, 90), {{what, focus}});
    } else if (pick < 90 && everything_) {
      // Away to another size for a moment, and back: the software renderer's cost follows the
      // pixels, and the runs are played small (kScreen).
      static const int sizes[][2] = {{1, 1},      {2, 3},       {540, 960}, {768, 1024},
                                     {1280, 720}, {1080, 1920}, {320, 240}, {2048, 2048},
                                     {1, 2048},   {2048, 1}};
      const auto& wh = sizes[between(0, 9)];
      add(s, f, {{"resize", {wh[0], wh[1]}}});
      add(s, f + between(1, 30), {{"resize", {kScreen[0], kScreen[1]}}});
    }
    // The rest: a frame without input.
  }

  // One finger down, a few moves and up again.
  void stroke(json& s, long f, int finger) {
    json down = point();
    add(s, f, {{"touch", "down"}, {"finger", finger}, {"x", down[0]}, {"y", down[1]}});
    const int moves = between(0, 30);
    for (int m = 1; m <= moves; ++m) {
      json at = point();
      add(s, f + m, {{"touch", "move"}, {"finger", finger}, {"x", at[0]}, {"y", at[1]}});
    }
    add(s, f + moves + 1, {{"touch", "up"}, {"finger", finger}});
  }

  std::mt19937_64 rng_;
  bool everything_;
};

// ---- Playing a script --------------------------------------------------------------------

struct Run {
  bool ok = false;
  std::string why;
  long frames = 0;  // as the runner reported them
  long peakKb = 0;
  std::string log;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long framesReported(const std::string& log) {
  const std::string tag = "sparkle_salon: ";
  for (size_t at = log.rfind(tag); at != std::string::npos; at = log.rfind(tag, at - 1)) {
    char* end = nullptr;
    const long n = std::strtol(log.c_str() + at + tag.size(), &end, 10);
    if (end && std::string(end).rfind(" frames", 0) == 0) return n;
    if (at == 0) break;
  }
  return -1;
}

// The first line of the log that tells what went wrong, if any.
std::string complaint(const std::string& log) {
  for (const char* mark : {"ERROR: AddressSanitizer", "runtime error:", "terminate called",
                           "expectation failed", "first scene could not be loaded", "Assertion"}) {
    const size_t at = log.find(mark);
    if (at == std::string::npos) continue;
    const size_t start = log.rfind('\n', at) + 1;
    return log.substr(start, log.find('\n', at) - start);
  }
  return "";
}

// The child's peak resident memory (VmHWM), read while it runs: the kernel's own figure for a
// child (ru_maxrss) counts the spawning process's memory too, as the child starts in its
// address space. Misses at most the last 10 ms of growth.
long waitWatchingPeak(pid_t pid, int& status) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  long peak = 0;
  for (pid_t done = 0; done != pid; done = waitpid(pid, &status, WNOHANG)) {
    if (done < 0 && errno != EINTR) {
      status = 127 << 8;  // lost the child: a failed run, never a passed one
      break;
    }
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
      if (line.rfind("VmHWM:", 0) == 0) peak = std::max(peak, std::atol(line.c_str() + 6));
    usleep(10000);
  }
  return peak;
}

/// `where`: {"--start", "N"} or {"--scene", FILE}.
Run play(const Options& o, const std::vector<std::string>& where, const json& script, long frames,
         const std::string& tag) {
  const std::string base = o.work + "/" + tag;
  std::ofstream(base + ".json") << script.dump() << "\n";
  fs::remove_all(base + "_prefs");
  const std::vector<std::string> args = {
      o.game,        "--headless",
      where[0],      where[1],
      "--frames",    std::to_string(frames),
      "--script",    base + ".json",
      "--prefs-dir", base + "_prefs",
      "--scenes",    o.scenes,
      "--size",      std::to_string(kScreen[0]) + "x" + std::to_string(kScreen[1])};
  const std::string logPath = base + ".log";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A grown-up's copy of a photo, should the monkey ever hold the gate long enough, stays here.
  setenv("XDG_PICTURES_DIR", (base + "_prefs/pictures").c_str(), 1);
  Run run;
  const pid_t pid = spawnLogged(args, logPath);
  if (pid < 0) {
    run.why = "cannot start " + o.game;
    return run;
  }
  int status = 0;
  run.peakKb = waitWatchingPeak(pid, status);
  run.log = readFile(logPath);
  run.frames = framesReported(run.log);
  const std::string said = complaint(run.log);
  if (WIFSIGNALED(status))
    run.why = "killed by signal " + std::to_string(WTERMSIG(status));
  else if (WEXITSTATUS(status) != 0)
    run.why = "exit status " + std::to_string(WEXITSTATUS(status));
  else if (!said.empty())
    run.why = "the log says so";
  run.ok = run.why.empty();
  if (!said.empty()) run.why += ": " + said;
  return run;
}

bool report(const std::string& what, const Run& run, const std::string& log) {
  std::printf("monkey: %-34s %6ld frames, peak %6ld MB%s%s\n", what.c_str(), run.frames,
              run.peakKb / 1024, run.ok ? "" : "  FAILED: ", run.why.c_str());
  if (!run.ok) std::printf("monkey: log and script: %s.log, %s.json\n", log.c_str(), log.c_str());
  return run.ok;
}

// ---- One start scene ---------------------------------------------------------------------

// Under the address sanitizer freed memory waits in a quarantine of up to 256 MB before it is
// used again: a longer run fills more of it. Growth runs keep it small so that the peak
// follows what is alive.
void smallQuarantine(bool on) {
  static const std::string given = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  const std::string options = given + (on ? ":quarantine_size_mb=16" : "");
  setenv("ASAN_OPTIONS", options.c_str(), 1);
}

bool probeScene(const Options& o, int index, const std::string& file) {
  const std::string name = fs::path(file).stem().string();
  const std::string tag = std::to_string(index) + "_" + name;
  const std::uint64_t seed = o.seed * 1000 + static_cast<std::uint64_t>(index);
  bool ok = true;
  long left = o.frames;
  for (int launch = 0; ok && left > 0 && launch < 50; ++launch) {
    const std::string t = tag + "_" + std::to_string(launch);
    const Run run =
        play(o, {"--start", std::to_string(index)},
             Monkey(seed + 7919 * static_cast<std::uint64_t>(launch), true).script(left), left, t);
    ok = report(name + " #" + std::to_string(launch), run, o.work + "/" + t) && ok;
    left -= std::max(run.frames, 1L);
  }
  if (!ok || o.growth == 0) return ok;

  // One script for both runs, the short one stopping early: the script's own size is the same.
  const json script = Monkey(seed, false).script(o.frames);
  const std::vector<std::string> alone = {"--scene", o.scenes + "/" + file};
  smallQuarantine(true);
  const Run shortRun = play(o, alone, script, std::max(1L, o.frames / o.growth), tag + "_short");
  const Run longRun = play(o, alone, script, o.frames, tag + "_long");
  smallQuarantine(false);
  ok = report(name + " alone, short", shortRun, o.work + "/" + tag + "_short");
  ok = report(name + " alone, long", longRun, o.work + "/" + tag + "_long") && ok;
  const long allowed = shortRun.peakKb + shortRun.peakKb * kGrowthTenths / 10 + kGrowthKb;
  if (ok && longRun.peakKb > allowed) {
    std::printf("monkey: %s FAILED: peak memory grew from %ld MB to %ld MB (allowed %ld MB)\n",
                name.c_str(), shortRun.peakKb / 1024, longRun.peakKb / 1024, allowed / 1024);
    ok = false;
  }
  return ok;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--game")
      o.game = value;
    else if (key == "--scenes")
      o.scenes = value;
    else if (key == "--work")
      o.work = value;
    else if (key == "--frames")
      o.frames = std::atol(value.c_str());
    else if (key == "--seed")
      o.seed = std::strtoull(value.c_str(), nullptr, 10);
    else if (key == "--growth")
      o.growth = std::atol(value.c_str());
    else if (key == "--start")
      o.start = value == "all" ? -1 : std::atoi(value.c_str());
    else
      return false;
  }
  return !o.game.empty() && o.frames > 0 && o.growth >= 0 && argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
  // What the asan test preset sets, for a soak started by hand: the SDL libraries leak a little
  // at exit by design.
  setenv("ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1", 0);
  setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1", 0);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // a soak reports each run as it ends
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: salon_monkey --game PATH [--frames N] [--seed S] [--start all|INDEX]\n"
                 "                    [--growth G] [--scenes DIR] [--work DIR]\n");
    return 2;
  }
  std::string error;
  const auto list = eng::parseJson(readFile(o.scenes + "/build.json"), error);
  if (!list || !list->is_array()) {
    std::fprintf(stderr, "monkey: %s/build.json: %s\n", o.scenes.c_str(), error.c_str());
    return 2;
  }
  fs::create_directories(o.work);
  bool ok = true;
  int played = 0;
  for (int index = 0; index < static_cast<int>(list->size()); ++index) {
    const json& entry = (*list)[static_cast<size_t>(index)];
    if (!entry.is_string() || entry.get<std::string>().empty()) continue;
    if (o.start >= 0 && index != o.start) continue;
    ok = probeScene(o, index, entry.get<std::string>()) && ok;
    ++played;
  }
  if (played == 0) {
    std::fprintf(stderr, "monkey: no scene to start from\n");
    return 2;
  }
  return ok ? 0 : 1;
}
