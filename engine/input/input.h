#pragma once
// Pointer, touches and keys as seen by one frame, read from SDL's event queue in Phase::Input.
//
// Positions are screen pixels with the origin at the bottom-left corner and y up (the camera's
// screen convention). The primary pointer is the left mouse button, or on a touch screen the
// first finger down (held until that finger lifts). Every transition is seen for at least one
// frame: a press and release that arrive in the same frame are reported as a press in that
// frame and a release in the next, so fast taps never leave the pointer stuck.

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

union SDL_Event;

namespace eng {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  /// The lowest id not held by another finger, from 0; kept until the finger lifts.
  int fingerId = -1;
  glm::vec2 position{0.0f};
  /// Movement since the last frame, in pixels.
  glm::vec2 deltaPosition{0.0f};
  /// Cancelled is part of the vocabulary, but SDL2 never reports it.
  TouchPhase phase = TouchPhase::Cancelled;
};

/// SDL keycodes of the keys the engine itself listens for.
enum class Key : std::int32_t {
  Escape = 27,
  M = 'm',
  F11 = 68 | (1 << 30),
};

class Input {
 public:
  /// Reads SDL events in `rt`'s Phase::Input from now on (initialises SDL's event subsystem
  /// when needed) and forgets earlier input.
  static void install(Runtime& rt);
  /// Forgets all pointer, touch, key and focus state (tests, scene-independent restarts).
  static void reset();
  /// Reads every queued SDL event into this frame's state. The Input hook calls it, and wakes
  /// the runtime's rest clock (rest.h) when the player acted.
  static void pump();
  /// The player did something this frame (a button, finger, key, wheel or mouse move) or holds
  /// a button or finger down.
  static bool playerActed();

  /// The window that mouse coordinates belong to (its id); 0 when there is none (headless).
  /// Mouse positions are scaled from window points to the screen's pixels through it.
  static void setWindowId(std::uint32_t id);
  static std::uint32_t windowId();
  /// Screen pixels to that window's coordinates, rounded (what a mouse event carries).
  static glm::ivec2 screenToWindow(glm::vec2 pixels);

  // ---- Primary pointer ----------------------------------------------------------------
  static glm::vec2 pointerPosition();
  static bool pointerWentDown();
  static bool pointerHeld();
  static bool pointerWentUp();

  // ---- Touches ------------------------------------------------------------------------
  static int touchCount();
  /// Touch `index` of this frame (0 .. touchCount() - 1); out of range logs and returns a
  /// touch with finger id -1.
  static Touch getTouch(int index);
  /// This frame's touches. Valid until the next pump().
  static const std::vector<Touch>& touches();

  // ---- Keys ---------------------------------------------------------------------------
  /// Escape on the desktop, the back button on Android.
  static bool backWentDown();
  static bool backWentUp();
  /// By SDL keycode (Key values, or SDLK_* in the platform layer).
  static bool keyWentDown(std::int32_t keycode);
  static bool keyHeld(std::int32_t keycode);
  static bool keyWentUp(std::int32_t keycode);
  static bool keyWentDown(Key key) { return keyWentDown(static_cast<std::int32_t>(key)); }
  static bool keyHeld(Key key) { return keyHeld(static_cast<std::int32_t>(key)); }
  static bool keyWentUp(Key key) { return keyWentUp(static_cast<std::int32_t>(key)); }

  // ---- Window and application ---------------------------------------------------------
  static bool hasFocus();
  static bool inBackground();
  /// Focus lost, in the background, or the window minimised or hidden: sound and timers that
  /// follow the player should rest, and the frame loop waits for input.
  static bool paused();
  /// Blocks until an event is queued (it stays queued for the next pump), or at most `seconds`
  /// when that is given; returns at once without SDL's event subsystem.
  static void waitForEvent(double seconds = -1.0);
  /// Called with the new value whenever paused() changes. Returns an id for removeListener.
  static int addPauseListener(std::function<void(bool paused)> listener);
  /// Sees every SDL event before the input state does (window size changes, for example).
  static int addEventListener(std::function<void(const SDL_Event&)> listener);
  static void removeListener(int id);
};

}  // namespace eng
