#include <gtest/gtest.h>

#include "app/script_checks.h"

namespace app {
namespace {

TEST(ScriptChecks, RunsEntriesAtTheirFrameAndCountsFailures) {
  eng::LogCapture log;
  eng::Runtime rt;
  rt.createObject("ExitBox").SetActive(false);
  rt.createObject("Play");
  eng::logInfo("loadscene");
  ScriptChecks checks;
  std::string error;
  ASSERT_TRUE(checks.parse(nlohmann::json::parse(R"([
    {"frame": 5, "pointer": "down", "x": 1, "y": 2},
    {"frame": 2, "expect": {"active": "Play", "inactive": "ExitBox", "log": "loadscene"}},
    {"frame": 2, "expect": {"state": {"sceneNumber": 2}}},
    {"frame": 3, "expect": {"active": "ExitBox"}},
    {"frame": 3, "screenshot": "menu"},
    {"frame": 4, "expect": {"state": {"nope": 1}}},
    {"frame": 4, "expect": {"wat": 1}},
    {"frame": 9, "quit": true}])"),
                           error))
      << error;
  EXPECT_EQ(checks.lastFrame(), 9);
  StateProbe state = [](const std::string& name) -> std::optional<double> {
    if (name == "sceneNumber") return 2;
    return std::nullopt;
  };
  std::vector<std::string> shots;
  auto shoot = [&](const std::string& n) { shots.push_back(n); };
  checks.run(2, rt, log, state, shoot);
  EXPECT_EQ(checks.failures(), 0);
  checks.run(8, rt, log, state, shoot);
  EXPECT_EQ(checks.failures(), 3);
  EXPECT_EQ(checks.checked(), 5);
  EXPECT_EQ(shots, std::vector<std::string>{"menu"});
  EXPECT_FALSE(checks.quitRequested());
  checks.run(9, rt, log, state, shoot);
  EXPECT_TRUE(checks.quitRequested());
  EXPECT_TRUE(log.contains("object \"ExitBox\" is not active"));
  EXPECT_TRUE(log.contains("unknown state value \"nope\""));
  EXPECT_TRUE(log.contains("unknown expectation \"wat\""));
}

TEST(ScriptChecks, RefusesMalformedScripts) {
  for (const char* text :
       {R"({"frame": 1})", R"([{"expect": {}}])", R"([{"frame": -1}])", R"([{"frame": 1.5}])",
        R"([{"frame": 1, "expect": 3}])", R"([{"frame": 1, "screenshot": 3}])"}) {
    ScriptChecks checks;
    std::string error;
    EXPECT_FALSE(checks.parse(nlohmann::json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace app
