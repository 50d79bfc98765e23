#include <gtest/gtest.h>

#include <vector>

#include "app/options.h"

namespace app {
namespace {

std::optional<Options> parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "sparkle_salon");
  return parseOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(Options, ReadsEveryFlag) {
  std::string error;
  auto o =
      parse({"--headless",    "--frames",           "120",    "--script",     "s.json",
             "--until-scene", "MainMenu",           "--size", "1x1",          "--screenshot-dir",
             "shots",         "--screenshot-every", "30",     "--frame-time", "0.02",
             "--fixed-time",  "--prefs-dir",        "p",      "--tour",       "45",
             "--no-pacing"},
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
  EXPECT_FALSE(o->pacing);
}

TEST(Options, RefusesBadArgumentsWithAReason) {
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"--frames"}, "--frames needs a value"},    {{"--frames", "ten"}, "not a whole number"},
      {{"--frames", "-3"}, "not a whole number"},  {{"--size", "540"}, "expected WxH"},
      {{"--size", "0x960"}, "expected WxH"},       {{"--size", "540x960x2"}, "expected WxH"},
      {{"--frame-time", "0"}, "expected seconds"}, {{"--frame-time", "nan"}, "expected seconds"},
      {{"--bogus"}, "unknown option: --bogus"},
  };
  for (auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0];
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace app
