/*
 * Feeds made-up SDL events to the input code and runs frames that consume them. Tests push events
 * with the helpers, call frame(), then query eng::Input.
 */
#pragma once
// A runtime with the input backend on SDL's event queue, 540 x 960 pixels, no window.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    // Drops events already queued, so a test sees only its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  void frame() { rt.frame(1.0f / 60.0f); }

  // SDL_PushEvent returns 1 when the event was queued, and 0 when a filter dropped it.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    // Fractions of the window from the top left, unlike the mouse, which uses pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }

  static void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }

  static void key(Uint32 type, SDL_Keycode sym, SDL_Scancode scan) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scan;
    push(e);
  }

  eng::Runtime rt;
};
