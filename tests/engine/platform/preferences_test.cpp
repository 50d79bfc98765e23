/*
 * Saves values through the Preferences singleton, damages or replaces the file on disk, and checks
 * what a reload brings back. Setters write the file at once, so there is no save call, and
 * reload() replaces what is in memory with what the file holds. A file that can't be used in full
 * is kept beside the store under a numbered .corrupt name. The singleton is shared by all tests,
 * so the fixture first points it at a folder of the test's own.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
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
  // Asked anew each time, as some tests switch folders midway.
  std::string file() { return prefs().filePath(); }
  std::vector<std::string> folderEntries() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
};

TEST_F(PreferencesTest, ValuesSurviveAReloadExactly) {
  prefs().setFloat("CameraSize", 0.1f);
  // Fixed decimals would round this to 0.
  prefs().setFloat("tiny", 1e-30f);
  prefs().setString("name", "Zoë \"x\"");
  prefs().setFloat("gone", 2.0f);
  prefs().deleteKey("gone");

  // From here on the values come from the file, not from memory.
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
  // No temporary file is left over.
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

  // The next write gets past the stale .tmp and leaves none behind.
  prefs().setFloat("CameraSize", 6.5f);
  prefs().reload();
  EXPECT_EQ(prefs().getFloat("CameraSize"), 6.5f);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"preferences.json"});
}

TEST_F(PreferencesTest, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Content that is not JSON, JSON cut short, nothing at all, and JSON of the wrong kind or nested
  // 300 deep all end the same way.
  const std::pair<const char*, std::string> cases[] = {
      {"garbage", "\x7f\x45\x4c\x46\x02\x01"},
      {"truncated", "{\"CameraSize\": 5.0, \"na"},
      {"empty", ""},
      {"not an object", "[5.0]"},
      {"nested too deeply", std::string(300, '[') + std::string(300, ']')},
  };
  for (auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    // A new folder for each case, so the .corrupt number starts at 1 again.
    TempFolder local;
    Preferences::setFolder(local.path());
    // Written after setFolder, which loads the store itself: the bad content must first be met by
    // the reload that log listens to.
    writeText(file(), content);

    eng::LogCapture log;
    prefs().reload();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(log.contains("preferences"));
    EXPECT_FALSE(prefs().hasKey("CameraSize"));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(readText(file() + ".corrupt-1"), content);

    // The store stays usable and writes a new file where the bad one was.
    prefs().setFloat("CameraSize", 4.0f);
    prefs().reload();
    EXPECT_EQ(prefs().getFloat("CameraSize"), 4.0f);
  }
}

// A value no float holds used to become infinity, then null in the next save, and then the
// whole file was thrown away at the next start: the mute switch with it.
TEST_F(PreferencesTest, AKeyThatCannotBeHeldIsLeftOutAloneAndTheOthersSurvive) {
  struct Case {
    const char* content;
    std::vector<std::string> refused;  // one line each
    std::vector<std::string> kept;
  };
  // 1e300 is valid JSON but past a float's largest value, about 3.4e38. A value of the wrong type
  // is refused in the same way, and the other keys load.
  const Case cases[] = {
      {R"({"CameraSize": 1e300, "Muted": 0})",
       {"\"CameraSize\": expected a number that fits a float, got 1e+300"},
       {"Muted"}},
      {R"({"CameraSize": 5.0, "flag": true})",
       {"\"flag\": expected a number that fits a float, got true"},
       {"CameraSize"}},
      {R"({"a": null, "Muted": 1, "b": [1]})",
       {"\"a\": expected a number", "\"b\": expected a number"},
       {"Muted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    TempFolder local;
    Preferences::setFolder(local.path());
    writeText(file(), c.content);

    eng::LogCapture log;
    prefs().reload();
    ASSERT_EQ(log.lines().size(), c.refused.size());
    for (size_t i = 0; i < c.refused.size(); ++i) {
      EXPECT_NE(log.lines()[i].text.find("key " + c.refused[i]), std::string::npos)
          << log.lines()[i].text;
      EXPECT_NE(log.lines()[i].text.find(".corrupt-1"), std::string::npos);
    }
    EXPECT_EQ(readText(file() + ".corrupt-1"), c.content);  // the evidence, whole
    for (const std::string& key : c.kept) EXPECT_TRUE(prefs().hasKey(key)) << key;

    // The next start finds a clean file with the same values and says nothing.
    log.clear();
    // No setter ran since the first reload, so that reload itself must have rewritten the file
    // without the refused keys.
    prefs().reload();
    EXPECT_TRUE(log.lines().empty());
    for (const std::string& key : c.kept) EXPECT_TRUE(prefs().hasKey(key)) << key;
    EXPECT_EQ(nlohmann::json::parse(readText(file())).size(), c.kept.size());
  }
}

TEST_F(PreferencesTest, AValueThatIsNotFiniteIsNeverStoredAndTextAlwaysSaves) {
  prefs().setFloat("CameraSize", 4.0f);
  eng::LogCapture log;
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
    prefs().setFloat("CameraSize", bad);
  // One line for each refused value, and the 4.0 from before stands.
  EXPECT_EQ(log.count("\"CameraSize\""), 3);
  EXPECT_EQ(prefs().getFloat("CameraSize"), 4.0f);
  prefs().reload();
  EXPECT_EQ(prefs().getFloat("CameraSize"), 4.0f);
  // The JSON library writes infinity and NaN as null, so a null here would mean that one got
  // through.
  EXPECT_EQ(readText(file()).find("null"), std::string::npos);

  prefs().setString("name", "caf\xe9");  // Latin-1: written with a replacement character
  prefs().reload();
  EXPECT_EQ(prefs().getString("name"), "caf\xef\xbf\xbd");
  EXPECT_EQ(prefs().getFloat("CameraSize"), 4.0f);
}

TEST_F(PreferencesTest, SecondCorruptFileDoesNotReplaceTheFirst) {
  writeText(file(), "first");
  prefs().reload();
  writeText(file(), "second");
  prefs().reload();
  // The number goes up when .corrupt-1 is taken, so the earlier evidence is not overwritten.
  EXPECT_EQ(readText(file() + ".corrupt-1"), "first");
  EXPECT_EQ(readText(file() + ".corrupt-2"), "second");
}

TEST_F(PreferencesTest, UnreadableFileIsMovedAside) {
  // A directory under the file's name can't be read as a file by any user, while taking away read
  // permission would not stop root.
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
  // The folder comes back with a slash at the end, so a file name can be appended directly.
  EXPECT_EQ(Preferences::folder(), other.path() + "nested/deeper/");
  Preferences::setFolder(folder.path());
  // Comes from the first folder's file, which was written when the value was set.
  EXPECT_EQ(prefs().getFloat("CameraSize"), 5.0f);
}

}  // namespace
