/*
 * Logs events through Sdk into a spool folder of the test's own and reads them back, then tries
 * the dependency check with built-in and forced answers. logEvent appends one JSON line per event
 * while collection is on, and readSpool parses the lines and skips those it can't read. A fresh
 * Sdk has collection off, so the fixture switches it on. The check hands back a shared future, and
 * its callback has finished by the time that future is ready.
 */
#include "engine/platform/analytics_sdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using namespace eng::analytics;

class AnalyticsSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk.setSpoolFolder(folder.path());
    sdk.setCollectionEnabled(true);
  }

  // Declared before sdk, so it is destroyed after it.
  TempFolder folder;
  Sdk sdk;
};

TEST_F(AnalyticsSdkTest, SpoolLinesHoldNameParametersTimeAndVersionOnly) {
  sdk.logEvent(kEventLevelStart, {{kParameterLevel, "MainMenu"}});
  sdk.logEvent("GameExitted", {{"Loading", static_cast<double>(1.0f)}});
  sdk.logEvent("mixed", {{"f", static_cast<double>(0.1f)}, {"n", 3}, {"s", std::string("a\nb")}});

  std::string text = readText(sdk.spoolPath());
  // Three line ends for three events: the line break inside the value of s must be written
  // escaped, or it would split its event.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

  auto events = sdk.readSpool();
  ASSERT_EQ(events.size(), 3u);
  for (auto& e : events) {
    std::vector<std::string> keys;
    for (auto& [key, value] : e.items()) keys.push_back(key);
    // Compared as a list, so an extra key, a missing one or another order fails.
    EXPECT_EQ(keys, (std::vector<std::string>{"event", "params", "time", "app_version"}));
    EXPECT_EQ(e["app_version"], eng::Device::appVersion());
    EXPECT_TRUE(std::regex_match(e["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << e["time"];
  }
  EXPECT_EQ(events[0]["event"], "level_start");
  EXPECT_EQ(events[0]["params"], nlohmann::ordered_json({{"level", "MainMenu"}}));
  EXPECT_EQ(events[1]["event"], "GameExitted");
  EXPECT_TRUE(events[1]["params"]["Loading"].is_number_float());
  EXPECT_EQ(events[1]["params"]["Loading"].get<double>(), 1.0);
  // 0.1f widened to double is about 0.1000000015, not 0.1, and must come back with all its digits.
  EXPECT_EQ(events[2]["params"]["f"].get<double>(), static_cast<double>(0.1f));
  EXPECT_TRUE(events[2]["params"]["n"].is_number_integer());
  EXPECT_EQ(events[2]["params"]["s"], "a\nb");
}

TEST_F(AnalyticsSdkTest, ABadLineOrANameThatIsNotUtf8CostsNoOtherEvent) {
  sdk.logEvent(kEventLevelEnd, {{kParameterLevelName, "caf\xe9"}});  // Latin-1, not UTF-8
  {
    std::ofstream spool(sdk.spoolPath(), std::ios::app);
    // Three bad lines: an object cut short, a number where an object belongs, and brackets that
    // never close. The stream closes with the block, so they are on disk before the next event is
    // appended.
    spool << "{\"event\": \"cut\n42\n" << std::string(300, '[') << "\n";
  }
  sdk.logEvent("after");
  eng::LogCapture log;
  auto events = sdk.readSpool();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["params"][kParameterLevelName], "caf\xef\xbf\xbd");  // U+FFFD
  EXPECT_EQ(events[1]["event"], "after");
  EXPECT_EQ(log.count("unreadable spool line skipped"), 3);
}

TEST_F(AnalyticsSdkTest, NothingIsWrittenWhileCollectionIsOff) {
  Sdk fresh;
  fresh.setSpoolFolder(folder.path());
  EXPECT_FALSE(fresh.collectionEnabled());
  fresh.logEvent("before");
  EXPECT_FALSE(std::filesystem::exists(fresh.spoolPath()));

  fresh.setCollectionEnabled(true);
  fresh.logEvent("during");
  fresh.setCollectionEnabled(false);
  fresh.logEvent("after");
  // "before" was dropped, not held back: switching collection on later does not bring it out.
  auto events = fresh.readSpool();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "during");
}

TEST_F(AnalyticsSdkTest, SpoolStaysBoundedAndKeepsTheNewestEvents) {
  const std::size_t limit = 1000;
  sdk.setSpoolLimit(limit);
  // Each line holds a 24 character time and more, so 200 of them go well past the 2000 bytes
  // allowed below.
  for (int i = 0; i < 200; ++i) sdk.logEvent("tick", {{"i", i}});

  std::uintmax_t total = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_LE(entry.file_size(), limit) << entry.path().filename();
    total += entry.file_size();
  }
  // The limit is per file; the folder as a whole may hold twice that.
  EXPECT_LE(total, 2 * limit);

  auto events = sdk.readSpool();
  ASSERT_FALSE(events.empty());
  EXPECT_LT(events.size(), 200u);
  // If 20 events are left, they must be 180 to 199.
  for (size_t k = 0; k < events.size(); ++k)  // oldest dropped, the rest in order
    EXPECT_EQ(events[k]["params"]["i"],
              200 - static_cast<int>(events.size()) + static_cast<int>(k));

  eng::LogCapture log;
  sdk.logEvent("huge", {{"text", std::string(2 * limit, 'x')}});
  EXPECT_EQ(log.count("dropped"), 1);
  // The huge event was dropped, so the last tick is still the newest.
  EXPECT_EQ(sdk.readSpool().back()["event"], "tick");
}

TEST_F(AnalyticsSdkTest, ConcurrentLoggersLoseAndTearNoLines) {
  constexpr int kThreads = 8, kEach = 200;
  // One MiB leaves room for all 1600 short lines, so none is lost to the limit.
  sdk.setSpoolLimit(1 << 20);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) sdk.logEvent("tick", {{"thread", t}, {"i", i}});
    });
  for (auto& th : threads) th.join();

  eng::LogCapture log;
  auto events = sdk.readSpool();
  EXPECT_TRUE(log.lines().empty());  // no torn line
  ASSERT_EQ(events.size(), static_cast<size_t>(kThreads * kEach));
  // Threads may interleave, but each one's events must come in the order it logged them: next[t]
  // is the i expected from thread t. With the total right as well, none is missing or doubled.
  std::vector<int> next(kThreads, 0);
  for (auto& e : events) {
    int t = e["params"]["thread"];
    EXPECT_EQ(e["params"]["i"], next[static_cast<size_t>(t)]++);
  }
}

TEST_F(AnalyticsSdkTest, ForcedFailingCheckReportsItsStatusOnAWorkerThread) {
  sdk.setDependencyChecker([] { return DependencyStatus::UnavailablePermission; });
  DependencyStatus seen = DependencyStatus::Available;
  std::thread::id where;
  auto done = sdk.checkDependenciesAsync([&](DependencyStatus status) {
    seen = status;
    where = std::this_thread::get_id();
  });
  // get() waits for the worker. seen and where are read only after it, since the callback writes
  // them on the other thread.
  EXPECT_EQ(done.get(), DependencyStatus::UnavailablePermission);
  EXPECT_EQ(seen, DependencyStatus::UnavailablePermission);
  EXPECT_NE(where, std::this_thread::get_id());
  EXPECT_STREQ(statusName(seen), "unavailable_permission");
}

// The browser's way: no worker, so the check and `done` run before the call returns, and both
// may take the SDK's lock (the built-in check does, and so does switching collection on).
TEST_F(AnalyticsSdkTest, WithoutWorkerThreadsTheCheckRunsInlineAndMayTakeTheLock) {
  sdk.setWorkerThreads(false);
  // Off first, so that the true at the end can only come from the callback.
  sdk.setCollectionEnabled(false);
  std::thread::id where;
  auto done = sdk.checkDependenciesAsync([&](DependencyStatus status) {
    where = std::this_thread::get_id();
    sdk.setCollectionEnabled(status == DependencyStatus::Available);
  });
  // With a wait of zero, a deferred or still running check would not count as ready.
  ASSERT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(done.get(), DependencyStatus::Available);
  EXPECT_EQ(where, std::this_thread::get_id());
  EXPECT_TRUE(sdk.collectionEnabled());
}

TEST_F(AnalyticsSdkTest, BuiltInCheckLooksAtTheSpoolFolder) {
  EXPECT_EQ(sdk.checkDependenciesAsync({}).get(), DependencyStatus::Available);
  sdk.setSpoolFolder(folder.path() + "missing");
  EXPECT_EQ(sdk.checkDependenciesAsync({}).get(), DependencyStatus::UnavailableMissing);

  // Forcing and then restoring the check.
  sdk.setDependencyChecker([] { return DependencyStatus::UnavailableOther; });
  EXPECT_EQ(sdk.checkDependenciesAsync({}).get(), DependencyStatus::UnavailableOther);
  sdk.setDependencyChecker({});
  // The folder is still missing, so this answer shows that the built-in check is back.
  EXPECT_EQ(sdk.checkDependenciesAsync({}).get(), DependencyStatus::UnavailableMissing);
}

TEST_F(AnalyticsSdkTest, ManyChecksInFlightAllComplete) {
  std::atomic<int> completed{0};
  std::vector<std::shared_future<DependencyStatus>> futures;
  for (int i = 0; i < 20; ++i)
    futures.push_back(sdk.checkDependenciesAsync([&](DependencyStatus) { ++completed; }));
  // The callbacks hold completed by reference, so all of them have to end before it goes out of
  // scope.
  for (auto& f : futures) f.wait();
  EXPECT_EQ(completed.load(), 20);
}

TEST(AnalyticsSdk, DefaultSpoolFollowsThePreferenceFolder) {
  TempFolder folder;
  eng::Preferences::setFolder(folder.path());
  // No spool folder is set on this instance, so its path comes from the preference folder.
  Sdk& sdk = Sdk::instance();
  EXPECT_EQ(sdk.spoolPath(), folder.path() + "analytics.jsonl");
  EXPECT_EQ(App::defaultInstance().id, eng::Device::applicationId());
}

}  // namespace
