/*
 * Sends analytics through the game's own calls, a runtime quit or the startup check, then reads
 * back what reached the spool. Each test holds a SpoolFixture, which redirects the process-wide
 * SDK and resets it when destroyed, so it has to exist before anything is sent. The startup tests
 * begin with collection off, so that a change of the switch can be put down to the check.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/telemetry/analytics.h"
#include "game/telemetry/analytics_startup.h"
#include "game/telemetry/exit_report.h"
#include "tests/game/telemetry/spool.h"

using namespace salon;

namespace {

using eng::analytics::DependencyStatus;
using Json = nlohmann::ordered_json;

TEST(Analytics, EventsReachTheSpoolWithTheirOneParameter) {
  SpoolFixture spool;
  Analytics::LogLevelStart("MainMenu");
  Analytics::LogGamePlay("Selection");
  Analytics::LogEvent("cat", "name", 0.1f);
  auto events = spool.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], eng::analytics::kEventLevelStart);
  EXPECT_EQ(events[0]["params"], Json({{eng::analytics::kParameterLevel, "MainMenu"}}));
  // LogGamePlay is recorded as a level end, and its argument goes under the level name key, not
  // the level key that a start uses.
  EXPECT_EQ(events[1]["event"], eng::analytics::kEventLevelEnd);
  EXPECT_EQ(events[1]["params"], Json({{eng::analytics::kParameterLevelName, "Selection"}}));
  // The first argument becomes the event's name and the second the key of its single parameter.
  EXPECT_EQ(events[2]["event"], "cat");
  ASSERT_EQ(events[2]["params"].size(), 1u);
  // Widened exactly: the double that arrives is the float that was passed.
  EXPECT_EQ(events[2]["params"]["name"].get<double>(), static_cast<double>(0.1f));
}

TEST(Analytics, InitializeLevelFailAndGameOverSendNothing) {
  // Collection is on here, so an empty spool means that the calls themselves send nothing.
  SpoolFixture spool;
  Analytics::initialize(true);
  Analytics::initialize(false);
  Analytics::LogLevelFail(3);
  Analytics::GameOver();
  EXPECT_TRUE(spool.events().empty());
}

TEST(ExitReport, QuitSendsTheActiveSceneOnceWhenArmed) {
  SpoolFixture spool;
  eng::Runtime rt;
  // The empty entries hold places, so that Loading sits at index 6. The loader below accepts any
  // path, so no scene file is needed.
  rt.setBuildList({"scenes/splash.json", "", "", "", "", "", "scenes/Loading.json"});
  rt.setSceneLoader([](eng::Runtime&, const std::string&) { return true; });
  ASSERT_TRUE(rt.loadSceneNow(0));
  // Called while the splash scene is active; the event must still name the scene active at the
  // quit.
  RunOnStart();
  rt.loadScene(6);
  rt.frame(0.1f);
  rt.quit();
  rt.quit();
  auto events = spool.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "GameExitted");
  EXPECT_EQ(events[0]["params"], Json({{"Loading", 1.0}}));
}

struct Startup : ::testing::Test {
  // Declared first and so destroyed last, after the runtime and its components are gone.
  SpoolFixture spool{false};
  eng::LogCapture log;
  eng::Runtime rt;

  // The checker is installed before the component exists, and the frame then lets the component
  // start its check. The returned reference belongs to `rt`.
  AnalyticsStartup& runCheck(DependencyStatus result) {
    SpoolFixture::sdk().setDependencyChecker([result] { return result; });
    auto& startup = rt.createObject("analytics").addComponent<AnalyticsStartup>();
    rt.frame(0.1f);
    EXPECT_TRUE(startup.check.valid());
    // Blocks until the result is in, so that callers do not read `app` or the collection switch
    // too early.
    startup.check.wait();
    return startup;
  }
};

TEST_F(Startup, AvailableDependenciesSwitchCollectionOnAndKeepTheApp) {
  AnalyticsStartup& startup = runCheck(DependencyStatus::Available);
  EXPECT_TRUE(SpoolFixture::sdk().collectionEnabled());
  EXPECT_EQ(startup.app->load(), &eng::analytics::App::defaultInstance());
  EXPECT_EQ(log.count("analytics dependencies"), 0);
}

TEST_F(Startup, AFailedCheckLogsOneErrorAndLeavesCollectionOff) {
  for (DependencyStatus status :
       {DependencyStatus::UnavailableMissing, DependencyStatus::UnavailablePermission,
        DependencyStatus::UnavailableOther}) {
    // Each round adds another startup object to the same runtime, so the log is emptied to count
    // this round's error alone.
    log.clear();
    AnalyticsStartup& startup = runCheck(status);
    EXPECT_FALSE(SpoolFixture::sdk().collectionEnabled());
    EXPECT_EQ(startup.app->load(), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(eng::analytics::statusName(status)), std::string::npos);
  }
  Analytics::LogLevelStart("MainMenu");
  EXPECT_TRUE(spool.events().empty());
}

}  // namespace
