/*
 * Checks input scripts, JSON lists of timed entries that stand in for a user. The parse tests
 * cover what is refused, with which message, and what is kept for others. The playing tests use
 * play(), which feeds the script's entries for the current frame number and then runs that frame,
 * so the effect can be read from eng::Input straight afterwards. The first play() is script frame
 * 0, and each further one moves on by one frame.
 */
#include "engine/input/input_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "tests/engine/input/input_fixture.h"

using eng::Input;
using eng::InputScript;

namespace {

// For scripts expected to be valid. On a parse error the test is marked as failed and an empty
// script is returned, so the caller can go on without dereferencing an empty optional.
InputScript parsed(const std::string& text) {
  std::string error;
  auto script = InputScript::parse(text, error);
  EXPECT_TRUE(script) << error;
  return script ? *script : *InputScript::parse("[]", error);
}

class InputScriptTest : public InputTest {
 protected:
  // Feeds the script's events for the coming frame, then runs it.
  void play(InputScript& script) {
    // Feeding comes before the frame, because the frame takes in the events waiting at its start.
    // The frame number must also be read before frame() raises it.
    script.feed(rt.frameCount());
    frame();
  }
};

}  // namespace

TEST(InputScriptParse, BrokenScriptsAreRefusedWithTheEntryAndTheReason) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // Several numbers sit just past a type's range. 4294967296 and 4294967297 would become 0 and 1,
  // both acceptable values, if cut to 32 bits before the range check; 1e39 and 1e300 fit a double
  // but not a float.
  const Case cases[] = {
      {"[{\"frame\": 1,", "not valid JSON"},
      {"{\"frame\": 1}", "must be a JSON list"},
      {"[{\"pointer\": \"down\", \"x\": 1, \"y\": 2}]", "entry 0: needs a \"frame\""},
      {"[{\"frame\": -1, \"tap\": [1, 2]}]",
       "entry 0: \"frame\": expected a whole number from 0 to 2147483647, got -1"},
      {"[{\"frame\": 9223372036854775807, \"tap\": [1, 2]}]", "entry 0: \"frame\": expected"},
      {"[{\"frame\": 1.5, \"tap\": [1, 2]}]", "entry 0: \"frame\": expected"},
      {"[{\"frame\": 1, \"tap\": [1, 2]}, {\"frame\": 2, \"pointer\": \"press\"}]",
       "entry 1: expected \"down\", \"move\" or \"up\""},
      {"[{\"frame\": 1, \"pointer\": \"down\"}]", "needs a position"},
      {"[{\"frame\": 1, \"pointer\": \"move\", \"x\": 3}]", "both \"x\" and \"y\""},
      {"[{\"frame\": 1, \"pointer\": \"move\", \"world\": [1]}]", "\"world\" must be [x, y]"},
      {"[{\"frame\": 1, \"touch\": \"down\", \"finger\": 64, \"x\": 1, \"y\": 1}]",
       "\"finger\": expected a whole number from 0 to 63, got 64"},
      {"[{\"frame\": 1, \"touch\": \"down\", \"finger\": 4294967296, \"x\": 1, \"y\": 1}]",
       "\"finger\": expected a whole number from 0 to 63, got 4294967296"},
      {"[{\"frame\": 1, \"pointer\": \"down\", \"x\": 1e300, \"y\": 1}]",
       "both \"x\" and \"y\" as numbers"},
      {"[{\"frame\": 1, \"tap\": [1e39, 1]}]", "\"tap\" must be"},
      {"[{\"frame\": 1, \"key\": \"nosuchkey\"}]", "unknown key \"nosuchkey\""},
      {"[{\"frame\": 1, \"key\": \"m\", \"action\": \"hold\"}]", "\"action\""},
      {"[{\"frame\": 1, \"key\": \"m\", \"action\": 5}]", "\"action\" must be"},
      {"[{\"frame\": 1, \"tap\": \"here\"}]", "\"tap\" must be"},
      {"[{\"frame\": 1, \"drag\": {\"from\": [0, 0]}}]", "needs \"from\" and \"to\""},
      {"[{\"frame\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"frames\": 0}}]",
       "\"frames\""},
      {"[{\"frame\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"frames\": 4294967297}}]",
       "\"frames\": expected a whole number from 1 to 100000, got 4294967297"},
      {"[{\"frame\": 1, \"drag\": {\"from\": [0, 0], \"to\": [1, 1], \"world\": 1}}]",
       "\"world\": expected true or false, got 1"},
      {"[{\"frame\": 1, \"focus\": \"yes\"}]", "\"focus\": expected true or false"},
      {"[{\"frame\": 1, \"background\": null}]", "\"background\": expected true or false"},
      {"[{\"frame\": 1, \"resize\": [0, 10]}]",
       "\"resize\": expected a whole number from 1 to 16384, got 0"},
      {"[{\"frame\": 1, \"resize\": [4294967297, 10]}]", "\"resize\": expected"},
      {"[{\"frame\": 1, \"resize\": 100}]", "\"resize\" must be [width, height]"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
    // Only a fragment of the message is compared, and both texts are printed, since all cases fail
    // at this same line.
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(InputScriptParse, AScriptOfMoreThanAMillionEventsIsRefused) {
  std::string text = "[";
  // With its press and release, a drag of 100000 frames makes slightly more than 100000 events.
  // Nine such drags stay under a million and the tenth, entry 9, goes over.
  for (int i = 0; i < 11; ++i)
    text += std::string(i ? "," : "") +
            R"({"frame": 0, "drag": {"from": [0, 0], "to": [1, 1], "frames": 100000}})";
  std::string error;
  EXPECT_FALSE(InputScript::parse(text + "]", error));
  EXPECT_EQ(error, "input script entry 9: the script holds more than 1000000 input events");
}

TEST(InputScriptParse, EntriesThatAreNotInputAreKeptForTheRunner) {
  InputScript s = parsed(R"([{"frame": 40, "tap": [1, 2]},
                             {"frame": 30, "expect": {"scene": "MainMenu"}, "note": 1},
                             {"frame": 50, "screenshot": "menu"}])");
  // The tap is input and does not appear here. The unknown \"note\" key does not make its entry
  // invalid.
  ASSERT_EQ(s.others().size(), 2u);
  EXPECT_EQ(s.others()[0].frame, 30);
  EXPECT_EQ(s.others()[0].entry["expect"]["scene"], "MainMenu");
  EXPECT_EQ(s.others()[1].entry["screenshot"], "menu");
  // Only input counts: the tap at 40 ends at 41, and the screenshot entry at 50 does not extend
  // it.
  EXPECT_EQ(s.lastFrame(), 41);  // the tap's release
}

TEST_F(InputScriptTest, ATapPressesAtItsFrameAndReleasesOnTheNext) {
  InputScript s = parsed(R"([{"frame": 2, "tap": [270, 480]}])");
  // Frames 0 and 1 pass with nothing to do; the third play is frame 2.
  play(s);
  play(s);
  EXPECT_FALSE(Input::pointerHeld());
  play(s);
  EXPECT_TRUE(Input::pointerWentDown());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(270.0f, 480.0f));
  play(s);
  EXPECT_TRUE(Input::pointerWentUp());
  // Nothing is left to feed once the release has gone out.
  EXPECT_TRUE(s.finished());
}

TEST_F(InputScriptTest, DragsMoveEvenlyThroughWorldPointsOfTheMainCamera) {
  eng::GameObject& camObject = rt.createObject("Main Camera");
  camObject.transform().localPosition = {0.0f, 0.0f, -10.0f};
  camObject.addComponent<eng::Camera>();
  // Half height 5 units on 480 pixels: 96 pixels per unit.
  InputScript s = parsed(R"([{"frame": 0, "drag": {"from": [0, 0], "to": [2, 1], "frames": 2,
                                                     "world": true}}])");
  play(s);
  EXPECT_TRUE(Input::pointerWentDown());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(270.0f, 480.0f));
  play(s);
  EXPECT_TRUE(Input::pointerHeld());
  // Halfway is world (1, 0.5): 270 + 96 = 366 and 480 + 48 = 528. The full drag ends at 270 + 192
  // = 462 and 480 + 96 = 576.
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(366.0f, 528.0f));
  play(s);
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(462.0f, 576.0f));
  // Two drag frames take four plays: press, two moves, and the release on a frame of its own.
  play(s);
  EXPECT_TRUE(Input::pointerWentUp());
}

TEST_F(InputScriptTest, WorldPointsWithoutACameraAreLoggedAndSkipped) {
  eng::LogCapture log;
  InputScript s = parsed(R"([{"frame": 0, "pointer": "down", "world": [1, 1]}])");
  play(s);
  // Without a camera the world point has no pixel position, so the press is left out altogether.
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_TRUE(log.contains("no main camera"));
}

TEST_F(InputScriptTest, TouchesAndKeysTakeTheRealRoad) {
  InputScript s = parsed(R"([
    {"frame": 0, "touch": "down", "finger": 3, "x": 108, "y": 96},
    {"frame": 0, "key": "Escape"},
    {"frame": 1, "touch": "move", "finger": 3, "x": 216, "y": 192},
    {"frame": 1, "key": "m", "action": "down"},
    {"frame": 2, "touch": "up", "finger": 3},
    {"frame": 2, "key": "back"}])");
  play(s);
  ASSERT_EQ(Input::touchCount(), 1);
  // The script's finger 3 is reported as 0: scripted touches get small ids like real ones.
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  // Checked with a tolerance, since SDL carries touch positions as fractions: 108 of 540 is 0.2,
  // which a float holds only roughly.
  EXPECT_NEAR(Input::getTouch(0).position.x, 108.0f, 1e-3f);
  EXPECT_NEAR(Input::getTouch(0).position.y, 96.0f, 1e-3f);
  EXPECT_TRUE(Input::backWentDown());
  play(s);
  EXPECT_EQ(Input::getTouch(0).phase, eng::TouchPhase::Moved);
  // A key entry without an action is a press followed by a release on the next frame.
  EXPECT_TRUE(Input::backWentUp());
  EXPECT_TRUE(Input::keyWentDown(eng::Key::M));
  play(s);
  EXPECT_EQ(Input::getTouch(0).phase, eng::TouchPhase::Ended);
  // The \"up\" entry gives no position, so the touch ends where it last moved to.
  EXPECT_NEAR(Input::getTouch(0).position.x, 216.0f, 1e-3f);
  EXPECT_TRUE(Input::backWentDown());
  // An explicit \"down\" has no release of its own, so M is still held a frame later.
  EXPECT_TRUE(Input::keyHeld(eng::Key::M));
}

TEST_F(InputScriptTest, FocusAndBackgroundArriveAsThePlatformSendsThem) {
  InputScript s = parsed(R"([{"frame": 0, "focus": false}, {"frame": 1, "focus": true},
                             {"frame": 2, "background": true}, {"frame": 3, "background": false}])");
  play(s);
  EXPECT_FALSE(Input::hasFocus());
  play(s);
  EXPECT_TRUE(Input::hasFocus());
  // Regaining focus also ends the pause.
  EXPECT_FALSE(Input::paused());
  play(s);
  EXPECT_TRUE(Input::inBackground());
  EXPECT_TRUE(Input::paused());
  play(s);
  EXPECT_FALSE(Input::inBackground());
}

TEST_F(InputScriptTest, AResizeChangesTheWindowWhichReportsItAsARealOneDoes) {
  eng::LogCapture log;
  // First half: no window has been made yet, so the resize is only logged.
  InputScript none = parsed(R"([{"frame": 0, "resize": [300, 200]}])");
  play(none);
  EXPECT_TRUE(log.contains("input script: no window to resize at frame 0"));

  // The fixture starts just the event subsystem; a window needs video as well.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  // Tells the input code which window the resize is meant for.
  Input::setWindowId(SDL_GetWindowID(window));
  glm::ivec2 reported{0};
  const int listener = Input::addEventListener([&](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      reported = {e.window.data1, e.window.data2};
  });
  // Frame 1, because the first half of the test already used frame 0.
  InputScript s = parsed(R"([{"frame": 1, "resize": [300, 200]}])");
  play(s);
  EXPECT_EQ(reported, glm::ivec2(300, 200));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(300, 200));
  // The listener refers to a local variable, so it must be gone before the test returns. The
  // window id is reset before its window is destroyed.
  Input::removeListener(listener);
  Input::setWindowId(0);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
