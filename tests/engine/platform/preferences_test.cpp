#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_folder.h"

namespace {

using eng::Preferences;
namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { Preferences::setFolder(folder.path()); }
  Preferences& prefs() { return Preferences::instance(); }
  std::string file() { return prefs().filePath(); }
  std::vector<std::string> folderEntries() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
};

TEST_F(PreferencesTest, ValuesSurviveAReloadExactly) {
  prefs().setFloat("CameraSize", 0.1f);
  prefs().setFloat("tiny", 1e-30f);
  prefs().setString("name", "Zoë \"x\"");
  prefs().setFloat("gone", 2.0f);
  prefs().deleteKey("gone");

  prefs().reload();
  EXPECT_EQ(prefs().getFloat("CameraSize"), 0.1f);
  EXPECT_EQ(prefs().getFloat("tiny"), 1e-30f);
  EXPECT_EQ(prefs().getString("name"), "Zoë \"x\"");
  EXPECT_FALSE(prefs().hasKey("gone"));
  EXPECT_EQ(prefs().getFloat("gone", -1.0f), -1.0f);
  // A key of the other kind reads as absent.
  EXPECT_EQ(prefs().getFloat("name", 7.0f), 7.0f);
  EXPECT_EQ(prefs().getString("CameraSize", "none"), "none");
}

TEST_F(PreferencesTest, EveryWriteLeavesOneCompleteFile) {
  for (int i = 0; i < 20; ++i) prefs().setFloat("k" + std::to_string(i), static_cast<float>(i));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
  auto doc = nlohmann::json::parse(readText(file()));
  EXPECT_EQ(doc.size(), 20u);
  EXPECT_EQ(doc["k19"], 19.0);
}

TEST_F(PreferencesTest, WriteInterruptedBeforeTheRenameKeepsTheOldValue) {
  prefs().setFloat("CameraSize", 5.0f);
  // What a crash halfway through the next write leaves behind.
  writeText(file() + ".tmp", "{\n  \"CameraSize\": 6.");

  eng::LogCapture log;
  prefs().reload();
  EXPECT_EQ(prefs().getFloat("CameraSize"), 5.0f);
  EXPECT_TRUE(log.lines().empty());

  prefs().setFloat("CameraSize", 6.5f);
  prefs().reload();
  EXPECT_EQ(prefs().getFloat("CameraSize"), 6.5f);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "\x7f\x45\x4c\x46\x02\x01"},
      {"truncated", "{\"CameraSize\": 5.0, \"na"},
      {"empty", ""},
      {"not an object", "[5.0]"},
      {"value of another kind", "{\"CameraSize\": 5.0, \"flag\": true}"},
  };
  for (auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    TempFolder local;
    Preferences::setFolder(local.path());
    writeText(file(), content);

    eng::LogCapture log;
    prefs().reload();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(log.contains("preferences"));
    EXPECT_FALSE(prefs().hasKey("CameraSize"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(file() + ".corrupt-1"), content);

    prefs().setFloat("CameraSize", 4.0f);
    prefs().reload();
    EXPECT_EQ(prefs().getFloat("CameraSize"), 4.0f);
  }
}

TEST_F(PreferencesTest, SecondCorruptFileDoesNotReplaceTheFirst) {
  writeText(file(), "first");
  prefs().reload();
  writeText(file(), "second");
  prefs().reload();
  EXPECT_EQ(readText(file() + ".corrupt-1"), "first");
  EXPECT_EQ(readText(file() + ".corrupt-2"), "second");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAside) {
  fs::create_directory(file());
  eng::LogCapture log;
  prefs().reload();
  EXPECT_EQ(log.count("preferences"), 1);
  EXPECT_TRUE(fs::is_directory(file() + ".corrupt-1"));
  prefs().setFloat("CameraSize", 3.0f);
  EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(PreferencesTest, FolderSwitchLoadsThatFoldersStore) {
  prefs().setFloat("CameraSize", 5.0f);
  TempFolder other;
  Preferences::setFolder(other.path() + "nested/deeper");
  EXPECT_FALSE(prefs().hasKey("CameraSize"));
  EXPECT_EQ(Preferences::folder(), other.path() + "nested/deeper/");
  Preferences::setFolder(folder.path());
  EXPECT_EQ(prefs().getFloat("CameraSize"), 5.0f);
}

}  // namespace
