/*
 * Drives parseOptions through a small wrapper that turns a list of arguments into the count and
 * pointer it takes. One test passes a long command line and reads the values back from the
 * Options. The other runs a table of bad command lines, each of which must give no Options and
 * leave its reason in the error string.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace app {
namespace {

std::optional<Options> parse(std::vector<const char*> args, std::string& error) {
  // The program's own name goes in front, so a test lists only real arguments. args is a copy, so
  // the insert leaves the caller's list alone.
  args.insert(args.begin(), "sparkle_salon");
  return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ReadsEveryFlag) {
  std::string error;
  auto o = parse({"--headless",  "--frames",
                  "120",         "--script",
                  "s.json",      "--until-scene",
                  "MainMenu",    "--size",
                  "1x1",         "--screenshot-dir",
                  "shots",       "--screenshot-every",
                  "30",          "--frame-time",
                  "0.02",        "--fixed-time",
                  "--prefs-dir", "p",
                  "--tour",      "45",
                  "--tour-rest", "--start",
                  "3",           "--rest-after",
                  "5",           "--ambient-hz",
                  "60",          "--no-pacing"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(o->script, "s.json");
  EXPECT_EQ(o->untilScene, "MainMenu");
  EXPECT_EQ(o->width, 1);
  EXPECT_EQ(o->height, 1);
  EXPECT_EQ(o->screenshotEvery, 30);
  EXPECT_FLOAT_EQ(o->frameTime, 0.02f);
  EXPECT_TRUE(o->fixedTime);
  EXPECT_EQ(o->prefsDir, "p");
  EXPECT_EQ(o->tour, 45);
  EXPECT_TRUE(o->tourRest);
  EXPECT_FALSE(o->pacing);
  EXPECT_EQ(o->startIndex, 3);
  EXPECT_EQ(o->restAfter, 5);
  EXPECT_EQ(o->ambientHz, 60);
}

TEST(Options, RefusesBadArgumentsWithAReason) {
  const std::string frames = "--frames: expected a whole number from 0 to 9223372036854775807";
  const std::string size = "--size: expected WxH, each a whole number from 1 to 16384";
  // Several numbers sit just past a limit: 9223372036854775808 is one more than 64 bits can hold,
  // and 4294967297 is 2^32 + 1, which would turn into a valid width of 1 if it were cut to 32 bits
  // before the range check. 0x960 has to be read as width 0, not as a hex number.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, frames + ", got ten"},
      {{"--frames", "-3"}, frames},
      {{"--frames", " 3"}, frames},
      {{"--frames", "99999999999999999999999"}, frames},
      {{"--frames", "9223372036854775808"}, frames},
      {{"--screenshot-every", "1e3"}, "--screenshot-every: expected a whole number"},
      {{"--start", "2147483648"}, "--start: expected a whole number from 0 to 2147483647"},
      {{"--rest-after", "86401"}, "--rest-after: expected a whole number from 0 to 86400"},
      {{"--size", "540"}, size},
      {{"--size", "0x960"}, size},
      {{"--size", "540x960x2"}, size},
      {{"--size", "4294967297x10"}, size + ", got 4294967297x10"},
      {{"--size", "16385x10"}, size},
      {{"--size", "x10"}, size},
      {{"--frame-time", "0"}, "expected seconds"},
      {{"--frame-time", "nan"}, "expected seconds"},
      {{"--bogus"}, "unknown option: --bogus"},
  };
  for (auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    // A message need only occur somewhere in the error, so a case may give just its telling part.
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace app
