/*
 * Queues made-up SDL events, runs a frame and checks what Input reports for it: touches, the
 * primary pointer, keys, focus and pause. Events have to be pushed before the frame that should
 * see them, and "went down" and "went up" describe a single frame, so where frame() is called is
 * part of what each test says. The expected positions fit a window of 540 by 960 pixels, with y
 * counted from the bottom.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/input/input_fixture.h"

using eng::Input;
using eng::TouchPhase;

namespace {
// SDL's own finger ids are 64-bit and can be anything: one too big for 32 bits, one small and one
// negative show that they are mapped, not passed on.
constexpr SDL_FingerID kA = 0x7FFFFFFF12345678;
constexpr SDL_FingerID kB = 42;
constexpr SDL_FingerID kC = -3;

// The phases in the order of the touch list, so a whole frame can be compared at once.
std::vector<TouchPhase> phases() {
  std::vector<TouchPhase> out;
  for (const eng::Touch& t : Input::touches()) out.push_back(t.phase);
  return out;
}
}  // namespace

TEST_F(InputTest, FingersGetTheLowestFreeSmallIdAndAPhasePerFrame) {
  finger(SDL_FINGERDOWN, kA, 0.25f, 0.25f);
  finger(SDL_FINGERDOWN, kB, 0.5f, 0.5f);
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(1).fingerId, 1);
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Began, TouchPhase::Began}));
  // Bottom-left origin: a finger a quarter down from the top is three quarters up.
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(135.0f, 720.0f));

  finger(SDL_FINGERMOTION, kA, 0.5f, 0.25f);
  frame();
  // The second finger sent no event in this frame, which makes it stationary.
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Moved, TouchPhase::Stationary}));
  // From a quarter to half of the width: 0.25 * 540 = 135 pixels, with no change in height.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(135.0f, 0.0f));

  finger(SDL_FINGERUP, kA, 0.5f, 0.25f);
  frame();
  // A lifted finger stays in the list for the frame that reports its end, and leaves after it.
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Ended, TouchPhase::Stationary}));

  finger(SDL_FINGERDOWN, kC, 0.1f, 0.1f);
  frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // A place in the list is not an id: the second finger has moved up to index 0 but still has id
  // 1.
  EXPECT_EQ(Input::getTouch(0).fingerId, 1);  // kB keeps its id
  EXPECT_EQ(Input::getTouch(1).fingerId, 0);  // kC takes the id kA freed
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, TheFirstFingerIsThePrimaryPointerAndSynthesisedMouseEventsAreIgnored) {
  finger(SDL_FINGERDOWN, kA, 0.5f, 0.75f);
  // SDL marks mouse events it made from touches with this id. If this one counted, the pointer
  // would be at (10, 950) and not at the finger.
  mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_TRUE(Input::pointerWentDown());
  // The finger is three quarters of the way down, so y is (1 - 0.75) * 960 = 240.
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(270.0f, 240.0f));

  finger(SDL_FINGERDOWN, kB, 0.9f, 0.9f);  // a second finger does not steal the pointer
  // This made-up release must not end the press that the finger still holds.
  mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID);
  frame();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerWentUp());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(270.0f, 240.0f));

  finger(SDL_FINGERUP, kA, 0.5f, 0.5f);
  frame();
  // The second finger is still down, yet it does not take over as the pointer.
  EXPECT_TRUE(Input::pointerWentUp());
  EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(InputTest, MouseDrivesThePointerInBottomLeftPixels) {
  mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
  frame();
  EXPECT_TRUE(Input::pointerWentDown());
  EXPECT_TRUE(Input::pointerHeld());
  // SDL counts y from the top, so 100 becomes 960 - 100 = 860.
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(100.0f, 860.0f));
  frame();
  EXPECT_FALSE(Input::pointerWentDown());
  EXPECT_TRUE(Input::pointerHeld());
  mouseButton(SDL_MOUSEBUTTONUP, 200, 300);
  frame();
  EXPECT_TRUE(Input::pointerWentUp());
  EXPECT_FALSE(Input::pointerHeld());
  // The release brings its own position, with no motion event needed: 960 - 300 = 660.
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(200.0f, 660.0f));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  mouseButton(SDL_MOUSEBUTTONUP, 5, 5);
  finger(SDL_FINGERDOWN, kA, 0.5f, 0.5f);
  finger(SDL_FINGERUP, kA, 0.5f, 0.5f);
  frame();
  EXPECT_TRUE(Input::pointerWentDown());
  // The release is held back for a frame; otherwise the press would be over before anyone could
  // see it.
  EXPECT_FALSE(Input::pointerWentUp());
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Began}));
  frame();
  EXPECT_TRUE(Input::pointerWentUp());
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(phases(), (std::vector{TouchPhase::Ended}));
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AHundredTapsInAFrameLeaveNothingStuck) {
  for (int i = 0; i < 100; ++i) {
    mouseButton(SDL_MOUSEBUTTONDOWN, i, i);
    mouseButton(SDL_MOUSEBUTTONUP, i, i);
    // A new finger id on each pass, so these are a hundred separate touches.
    finger(SDL_FINGERDOWN, 1000 + i, 0.5f, 0.5f);
    finger(SDL_FINGERUP, 1000 + i, 0.5f, 0.5f);
  }
  frame();
  EXPECT_TRUE(Input::pointerWentDown());
  EXPECT_EQ(Input::touchCount(), 100);
  frame();
  // The hundred clicks fold into a single press and a single release, one frame apart.
  EXPECT_TRUE(Input::pointerWentUp());
  frame();
  EXPECT_FALSE(Input::pointerHeld());
  EXPECT_EQ(Input::touchCount(), 0);
  finger(SDL_FINGERDOWN, kA, 0.5f, 0.5f);
  frame();
  // The small ids are all free again, so numbering restarts at 0.
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
}

TEST_F(InputTest, BackKeyIsEscapeOrTheAndroidBackButton) {
  key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  frame();
  EXPECT_TRUE(Input::backWentDown());
  EXPECT_TRUE(Input::keyHeld(eng::Key::Escape));
  key(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  frame();
  EXPECT_TRUE(Input::backWentUp());
  EXPECT_FALSE(Input::backWentDown());
  key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
  key(SDL_KEYUP, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
  key(SDL_KEYDOWN, SDLK_m, SDL_SCANCODE_M);
  frame();
  // Unlike the pointer, a key pressed and released within one frame reports both in that frame.
  EXPECT_TRUE(Input::backWentDown());
  EXPECT_TRUE(Input::backWentUp());
  EXPECT_TRUE(Input::keyWentDown(eng::Key::M));
  EXPECT_FALSE(Input::keyWentDown(eng::Key::F11));
}

TEST_F(InputTest, QuitFocusAndBackgroundAreReported) {
  std::vector<bool> seen;
  const int id = Input::addPauseListener([&](bool paused) { seen.push_back(paused); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  frame();
  EXPECT_FALSE(Input::hasFocus());
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
  // Cleared before the event becomes another type, so no window fields are left in it.
  e = SDL_Event{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  push(e);
  frame();
  EXPECT_TRUE(Input::paused());
  // Gaining focus and going to the background fall in the same frame, yet the listener hears both,
  // in order.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  // The listener refers to the local vector, so it must be gone before the test returns.
  Input::removeListener(id);

  EXPECT_FALSE(rt.quitRequested());
  e.type = SDL_QUIT;
  push(e);
  frame();
  EXPECT_TRUE(rt.quitRequested());
}

TEST_F(InputTest, AMinimisedOrHiddenWindowPausesUntilItIsShownAgain) {
  std::vector<bool> seen;
  const int id = Input::addPauseListener([&](bool paused) { seen.push_back(paused); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  for (auto [away, back] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                            std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
    e.window.event = static_cast<Uint8>(away);
    push(e);
    frame();
    EXPECT_TRUE(Input::paused());
    // Being minimised or hidden pauses on its own; the focus flag is left as it was.
    EXPECT_TRUE(Input::hasFocus());
    e.window.event = static_cast<Uint8>(back);
    push(e);
    frame();
    EXPECT_FALSE(Input::paused());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
  Input::removeListener(id);
}

TEST_F(InputTest, TouchIndexOutOfRangeIsLoggedAndHarmless) {
  eng::LogCapture log;
  // An index outside the list, negative ones included, gives a touch whose finger id is -1.
  EXPECT_EQ(Input::getTouch(0).fingerId, -1);
  EXPECT_EQ(Input::getTouch(-1).fingerId, -1);
  // Both calls are logged; repeats are not held back here.
  EXPECT_EQ(log.count("getTouch: index"), 2);
}

TEST_F(InputTest, WhatThePlayerDoesEndsARestInItsFrameAndWhatTheWindowDoesDoesNot) {
  rt.rest().setQuietSeconds(0.5f);
  // Runs enough frames to pass the half-second quiet spell and the fade that follows, and checks
  // that the rest has begun.
  const auto settle = [&] {
    for (int i = 0; i < 180; ++i) frame();
    ASSERT_TRUE(rt.rest().resting());
  };
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  settle();
  push(focus);
  frame();
  EXPECT_TRUE(rt.rest().resting()) << "a window event";

  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  const std::vector<std::pair<const char*, std::function<void()>>> acts = {
      {"a finger", [] { finger(SDL_FINGERDOWN, kA, 0.5f, 0.5f); }},
      {"a mouse move", [&] { push(motion); }},
      {"a key", [] { key(SDL_KEYDOWN, SDLK_m, SDL_SCANCODE_M); }},
  };
  for (const auto& [what, act] : acts) {
    // Only the pass after the finger act has a finger to lift; in the others this release has
    // nothing to match.
    finger(SDL_FINGERUP, kA, 0.5f, 0.5f);  // lets the finger go again, a frame of its own
    frame();
    // The previous act, and perhaps this release, ended the rest, so each act needs a new one to
    // interrupt.
    settle();
    act();
    frame();
    EXPECT_FALSE(rt.rest().resting()) << what;
  }
}
