/*
 * Runs ScriptChecks on JSON scripts held in the tests. A script is first given to parse(), which
 * refuses entries of the wrong shape; run(frame) then carries out what is due, taking the scene,
 * the captured log, a state probe and a screenshot callback as arguments. An expectation that does
 * not hold adds to failures() and writes a line to the log, and the tests check both. Expectations
 * about photos also need setPhotoFolder() before run(), and they can hold the script back while
 * photos are being written.
 */
#include <gtest/gtest.h>

#include "app/script_checks.h"
#include "engine/platform/png_writer.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/platform/temp_folder.h"

namespace app {
namespace {

TEST(ScriptChecks, RunsEntriesAtTheirFrameAndCountsFailures) {
  eng::LogCapture log;
  eng::Runtime rt;
  rt.createObject("ExitBox").SetActive(false);
  rt.createObject("Play");
  // Logged after the capture was made, so that the "log" expectation of frame 2 can find it.
  eng::logInfo("loadscene");
  ScriptChecks checks;
  std::string error;
  // The entry for frame 5 comes first although others are due earlier. Five entries hold an
  // expectation, and three of those must fail: ExitBox is inactive, "nope" is no known state and
  // "wat" is no known kind of expectation.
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
  // An empty result tells the checks that the name is unknown, which is a failure of its own and
  // not a value of 0.
  StateProbe state = [](const std::string& name) -> std::optional<double> {
    if (name == "sceneNumber") return 2;
    return std::nullopt;
  };
  std::vector<std::string> shots;
  auto shoot = [&](const std::string& n) { shots.push_back(n); };
  checks.run(2, rt, log, state, shoot);
  EXPECT_EQ(checks.failures(), 0);
  // Jumps from frame 2 to frame 8: entries for the frames in between are not lost but run now, in
  // one call.
  checks.run(8, rt, log, state, shoot);
  EXPECT_EQ(checks.failures(), 3);
  // Two expectations from frame 2, one from frame 3 and two from frame 4. The pointer and
  // screenshot entries do not count.
  EXPECT_EQ(checks.checked(), 5);
  EXPECT_EQ(shots, std::vector<std::string>{"menu"});
  EXPECT_FALSE(checks.quitRequested());
  // The quit entry is due at frame 9, so the call for frame 8 must not have set it off.
  checks.run(9, rt, log, state, shoot);
  EXPECT_TRUE(checks.quitRequested());
  EXPECT_TRUE(log.contains("object \"ExitBox\" is not active"));
  EXPECT_TRUE(log.contains("unknown state value \"nope\""));
  EXPECT_TRUE(log.contains("unknown expectation \"wat\""));
}

// Each case: an expectation about the objects below, and the line it fails with ("" = holds).
TEST(ScriptChecks, ObjectAndCountExpectationsCompareWhatTheSceneShows) {
  eng::registerRenderTypes();
  eng::Runtime rt;
  eng::GameObject& strand = rt.createObject("Strand");
  strand.transform().localPosition = {1.0f, 2.0f, 0.0f};
  strand.transform().localScale = {1.0f, 0.5f, 0.0f};
  strand.transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
  auto& renderer = strand.addComponent<eng::SpriteRenderer>();
  renderer.sprite = std::make_shared<eng::Sprite>();
  renderer.sprite->name = "characters/lily/strand_pink";
  // The w of the colour is the value that "alpha" is compared with.
  renderer.color.w = 0.25f;
  renderer.setEnabled(false);
  rt.createObject("Bubble");
  rt.createObject("Bubble");
  // Of three bubbles two are active, so "count" must give 2. A check by name must also find an
  // active one, since "active": false is expected to fail for Bubble.
  rt.createObject("Bubble").SetActive(false);
  rt.createObject("Soap").SetActive(false);

  // A rotation of 390 holds because it is 30 plus a full turn. The scale of 0.6 against 0.5 holds
  // only with "near" at 0.2. A list of two numbers compares x and y alone, and the failure line
  // prints just those two. 1e300 is valid JSON but too large for a float or a 64-bit integer, so
  // it has to be refused rather than converted.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"object": {"name": "Strand", "position": [1, 2], "scale": [1, 0.5, 0], "rotation": 30,
                      "sprite": "characters/lily/strand_pink", "alpha": 0.25,
                      "enabled": {"SpriteRenderer": false}, "active": true}})",
       ""},
      {R"({"object": {"name": "Strand", "rotation": 390}})", ""},
      {R"({"object": {"name": "Strand", "scale": [1, 0.6], "near": 0.2}})", ""},
      {R"({"object": {"name": "Strand", "scale": [1, 0.6]}})", "scale is [1.000000, 0.500000]"},
      {R"({"object": {"name": "Strand", "sprite": "characters/lily/strand"}})",
       "shows sprite \"characters/lily/strand_pink\""},
      {R"({"object": {"name": "Strand", "enabled": {"SpriteRenderer": true}}})",
       "SpriteRenderer is disabled"},
      {R"({"object": [{"name": "Soap", "active": false}, {"name": "Bubble", "active": false}]})",
       "object \"Bubble\" is active"},
      {R"({"object": {"name": "Nobody"}})", "no object named \"Nobody\""},
      {R"({"object": {"name": "Soap", "sprite": "x"}})", "has no SpriteRenderer or Image"},
      {R"({"count": {"Bubble": 2, "Soap": 0}})", ""},
      {R"({"count": {"Bubble": {"min": 3}}})", "2 active objects named \"Bubble\""},
      // Values that do not fit what they check fail the expectation with a named reason.
      {R"({"object": {"name": "Strand", "alpha": "high"}})",
       "malformed expectation: \"alpha\": expected a number that fits a float, got \"high\""},
      {R"({"object": {"name": "Strand", "rotation": 1e300}})",
       "malformed expectation: \"rotation\": expected a number that fits a float, got 1e+300"},
      {R"({"count": {"Bubble": 1e300}})",
       "malformed expectation: \"Bubble\": expected a whole number that fits 64 bits"},
      {R"({"count": {"Bubble": {"max": "many"}}})", "malformed expectation: \"Bubble.max\""},
      {R"({"object": {"name": 5}})", "malformed expectation: \"name\": expected a string, got 5"},
      {R"({"object": 5})", "malformed expectation: \"object\": expected {\"name\": ..., ...}"},
      {R"({"scene": ["menu"]})", "malformed expectation: \"scene\": expected a string, got a list"},
      {R"({"state": 5})", "malformed expectation: \"state\": expected {\"name\": ...}, got 5"},
  };
  // The checks only read the scene, so all cases share it. The log and the ScriptChecks are new
  // each time, so that a line or a count from one case cannot satisfy the next.
  for (auto& [expect, failure] : cases) {
    eng::LogCapture log;
    ScriptChecks checks;
    std::string error;
    // parse() accepts even the malformed expectations in the table. They fail later, in run(),
    // where the reason goes to the log.
    ASSERT_TRUE(checks.parse(
        nlohmann::json::array({{{"frame", 0}, {"expect", nlohmann::json::parse(expect)}}}), error));
    checks.run(0, rt, log, {}, [](const std::string&) {});
    // *failure is the first character of the text, which is zero for "", so an empty text asks for
    // no failures.
    EXPECT_EQ(checks.failures(), *failure ? 1 : 0) << expect;
    if (*failure) {
      EXPECT_TRUE(log.contains(failure)) << expect;
    }
  }
}

// A folder with two photos: the newer is 4 x 3, red with a blue pixel at (3, 2).
TEST(ScriptChecks, PhotoExpectationsReadTheNewestPhotoOfTheFolder) {
  TempFolder dir;
  eng::RgbaImage older{2, 2, std::vector<std::uint8_t>(16, 255)};
  eng::RgbaImage newer{4, 3, {}};
  for (int i = 0; i < 12; ++i) newer.pixels.insert(newer.pixels.end(), {250, 10, 10, 255});
  // Pixel (3, 2) in a picture 4 wide is number 2 * 4 + 3 = 11, and each takes four bytes. Only red
  // and blue change, so it ends up as (0, 10, 240).
  newer.pixels[11 * 4] = 0;
  newer.pixels[11 * 4 + 2] = 240;
  std::string why;
  // The newer photo has the later time in its name and is also written last, so both ways of
  // ordering agree.
  for (auto& [name, image] :
       {std::pair{"20250101-090000-00.png", &older}, std::pair{"20250101-090001-00.png", &newer}}) {
    const auto bytes = eng::PngWriter::encode(*image, why);
    writeText(dir.path() + name, std::string(bytes.begin(), bytes.end()));
  }
  // A file that is no photo must not be counted: the first case expects 2.
  writeText(dir.path() + "notes.txt", "not a photo");

  // The first pixel, (250, 10, 10), is off by 5, 10 and 10 from the colour asked for, just within
  // "near" 10. The second gives no "near" and matches exactly. Columns run from 0 to 3, so [4,0]
  // is the first one outside.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"photos": {"count": 2, "newest": {"size": [4, 3], "pixels": [
           {"at": [0, 0], "rgb": [255, 0, 0], "near": 10}, {"at": [3, 2], "rgb": [0, 10, 240]}]}}})",
       ""},
      {R"({"photos": {"count": 3}})", "2 photos in "},
      {R"({"photos": {"newest": {"size": [1080, 1440]}}})",
       "20250101-090001-00.png is 4 x 3, expected [1080,1440]"},
      {R"({"photos": {"newest": {"pixels": [{"at": [3, 2], "rgb": [250, 10, 10]}]}}})",
       "at [3,2] is [0.000000, 10.000000, 240.000000], expected [250,10,10]"},
      {R"({"photos": {"newest": {"pixels": [{"at": [4, 0], "rgb": [0, 0, 0]}]}}})",
       "no pixel at [4,0]"},
      {R"({"photos": {"newest": {"pixels": [{"at": [1], "rgb": [0, 0, 0]}]}}})",
       "malformed expectation: \"pixels\": expected {\"at\": [x, y], \"rgb\": [r, g, b]}"},
      {R"({"photos": {"oldest": 1}})", "malformed expectation: \"photos\": unknown key \"oldest\""},
  };
  for (auto& [expect, failure] : cases) {
    eng::LogCapture log;
    eng::Runtime rt;
    ScriptChecks checks;
    int asked = 0;
    // The folder is handed over as a callback, and the counter shows that run() really calls it.
    checks.setPhotoFolder([&]() -> std::optional<std::string> {
      ++asked;
      return dir.path();
    });
    ASSERT_TRUE(checks.parse(
        nlohmann::json::array({{{"frame", 0}, {"expect", nlohmann::json::parse(expect)}}}), why));
    checks.run(0, rt, log, {}, [](const std::string&) {});
    EXPECT_GE(asked, 1) << "the folder is asked for when the expectation is checked";
    EXPECT_EQ(checks.failures(), *failure ? 1 : 0) << expect;
    if (*failure) {
      EXPECT_TRUE(log.contains(failure)) << expect;
    }
  }
}

// Photos still being written, where nothing can wait for them: the script holds at the
// expectation (what comes after it waits too) until they are written, kPhotoPatience calls at
// most, and then it is checked all the same.
TEST(ScriptChecks, APhotoExpectationHoldsTheScriptWhilePhotosAreWritten) {
  TempFolder dir;
  eng::LogCapture log;
  eng::Runtime rt;
  ScriptChecks checks;
  bool written = false;
  // An empty result means that photos are still being written, and a path means that the folder
  // can be read.
  checks.setPhotoFolder([&]() -> std::optional<std::string> {
    if (!written) return std::nullopt;
    return dir.path();
  });
  std::string error;
  ASSERT_TRUE(checks.parse(nlohmann::json::parse(R"([
    {"frame": 1, "expect": {"photos": {"count": 0}}},
    {"frame": 1, "screenshot": "after"},
    {"frame": 2, "expect": {"photos": {"count": 0}}}])"),
                           error));
  std::vector<std::string> shots;
  auto shoot = [&](const std::string& n) { shots.push_back(n); };
  // run() returns true while the script is held. Nothing is due at frame 0, so this call returns
  // false without needing the folder.
  EXPECT_FALSE(checks.run(0, rt, log, {}, shoot));
  EXPECT_TRUE(checks.run(1, rt, log, {}, shoot));
  // Asking again for the same frame tries the held expectation again, and it is not counted as
  // checked until it is decided.
  EXPECT_TRUE(checks.run(1, rt, log, {}, shoot));
  EXPECT_EQ(checks.checked(), 0);
  EXPECT_TRUE(shots.empty()) << "what comes after waits too";
  written = true;
  // One call now finishes the expectation and the screenshot that waited behind it. The folder is
  // empty, so a count of 0 holds.
  EXPECT_FALSE(checks.run(1, rt, log, {}, shoot));
  EXPECT_EQ(checks.checked(), 1);
  EXPECT_EQ(shots, std::vector<std::string>{"after"});
  EXPECT_FALSE(checks.run(2, rt, log, {}, shoot));
  EXPECT_EQ(checks.checked(), 2);
  EXPECT_EQ(checks.failures(), 0);

  ScriptChecks patient;
  // This folder is never ready, so only the limit on patience can end the wait.
  patient.setPhotoFolder([]() -> std::optional<std::string> { return std::nullopt; });
  ASSERT_TRUE(
      patient.parse(nlohmann::json::parse(R"([{"frame": 1, "expect": {"photos": {}}}])"), error));
  // Each of these calls holds the script. The one after them gives up, counts a failure and lets
  // the script go on.
  for (long i = 0; i < ScriptChecks::kPhotoPatience; ++i)
    EXPECT_TRUE(patient.run(1, rt, log, {}, shoot));
  EXPECT_FALSE(patient.run(1, rt, log, {}, shoot));
  EXPECT_EQ(patient.failures(), 1);
  EXPECT_TRUE(log.contains("photos are still being written"));
}

TEST(ScriptChecks, RefusesMalformedScripts) {
  // These are refused before anything runs, unlike a bad value inside an expectation. Among them
  // are an object where a list belongs, a missing, negative or fractional frame, a screenshot name
  // that is empty or leads out of its folder, and the largest 64-bit number as a frame.
  for (const char* text :
       {R"({"frame": 1})", R"([{"expect": {}}])", R"([{"frame": -1}])", R"([{"frame": 1.5}])",
        R"([{"frame": 1, "expect": 3}])", R"([{"frame": 1, "screenshot": 3}])",
        R"([{"frame": 1, "quit": "yes"}])", R"([{"frame": 1, "screenshot": "../menu"}])",
        R"([{"frame": 1, "screenshot": ""}])", R"([{"frame": 9223372036854775807}])"}) {
    ScriptChecks checks;
    std::string error;
    EXPECT_FALSE(checks.parse(nlohmann::json::parse(text), error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace app
