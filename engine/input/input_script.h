#pragma once
// Scripted input: timed pointer, touch and key events pushed into SDL's event queue, so they
// take the same road as a real finger. A script is a JSON list of entries, each with a "frame":
//
//   {"frame": 10, "pointer": "down", "x": 270, "y": 480}     screen pixels, origin bottom-left
//   {"frame": 12, "pointer": "move", "world": [0.5, 1.0]}     world point, through the main camera
//   {"frame": 20, "pointer": "up"}                            where the pointer last was
//   {"frame": 30, "key": "escape"}                            pressed, released the next frame
//   {"frame": 31, "key": "m", "action": "down"}               or "up"; any SDL key name
//   {"frame": 40, "touch": "down", "finger": 1, "x": 100, "y": 100}   also "move" and "up"
//   {"frame": 60, "tap": [270, 480]}                          down, up the next frame
//   {"frame": 70, "tap": {"world": [0, 1]}}
//   {"frame": 80, "drag": {"from": [100, 100], "to": [400, 300], "frames": 10}}
//   {"frame": 90, "drag": {"from": [0, 0], "to": [2, 1], "frames": 10, "world": true}}
//   {"frame": 100, "focus": false}                            the window loses focus (true: back)
//   {"frame": 110, "background": true}                        the app goes to the background
//                                                             (false: back to the foreground)
//   {"frame": 120, "resize": [768, 1024]}                     the window takes this size
//
// A drag goes down at its frame, moves evenly over "frames" frames (1 to 100000) and goes up one
// frame later. Frames run from 0 to kMaxFrame, fingers from 0 to kMaxFinger (as many as it
// takes to reach the finger ids that the engine hands out past the canvas's 20), window sizes
// from 1 to 16384 points per side; a script holds at most kMaxEvents input events (a drag
// makes one per frame). Focus and background arrive as the platform's window and application
// events; a resize changes the window itself, which then reports its new size as a real one
// does (without a window it is logged and skipped).
// Entries with none of these keys ("expect", "screenshot", ...) are kept for the caller.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class InputScript {
 public:
  static constexpr long kMaxFrame = 2147483647;
  static constexpr int kMaxFinger = 63;
  static constexpr std::size_t kMaxEvents = 1000000;

  /// An entry that is not input, with its frame, as written in the script.
  struct Other {
    long frame;
    nlohmann::json entry;
  };

  /// Reads a script; on a malformed one returns none and sets `error` (naming the entry).
  static std::optional<InputScript> parse(const std::string& text, std::string& error);

  /// Pushes every event due at `frame` or earlier that was not pushed yet. Call feed(n) just
  /// before running frame n (Runtime::frameCount() at that moment; 0 is the first frame), so
  /// that frame's Input phase reads them. World points use the main camera at
  /// this moment; without one they are logged and skipped.
  void feed(long frame);

  const std::vector<Other>& others() const { return others_; }
  /// The last frame at which an input event is due (-1 for none).
  long lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }
  bool finished() const { return next_ >= events_.size(); }

 private:
  enum class Kind {
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    Focus,
    Background,
    Resize
  };
  struct Event {
    long frame;
    Kind kind;
    glm::vec2 at{0.0f};
    bool world = false;
    bool hasPosition = true;
    int finger = 0;
    std::int32_t keycode = 0;
    int scancode = 0;
    bool on = false;     // Focus, Background
    glm::ivec2 size{0};  // Resize
  };
  struct Parser;

  void push(const Event& e);
  static void resize(const Event& e);

  std::vector<Event> events_;  // sorted by frame, script order within a frame
  std::vector<Other> others_;
  std::size_t next_ = 0;
  glm::vec2 lastPointer_{0.0f};
  std::array<glm::vec2, kMaxFinger + 1> lastFinger_{};  // where each scripted finger last was
};

}  // namespace eng
