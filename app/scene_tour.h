#pragma once
// The scene tour (--tour FRAMES): every scene of the build list shown in turn on the current
// screen, with the checks that every screen shape must pass. Each scene is loaded, its buttons
// are measured, it runs FRAMES frames (so that scenes that start with a move are seen settled),
// and then its picture is saved and read back: a border row or column of one flat colour means
// the backdrop stops short of the screen's edge (a bar of the camera's clear colour). A warning
// or error logged while a scene loads or runs fails it too: our own scenes log none. After its
// frames the scene's layout is checked as well: no prop, tool or hint of the world peeking in at
// the screen's edge (put away means wholly out of sight), no control in the bottom margin that a
// phone's gesture bar takes, and no side panel over the figure's face and strands.
//
// With the rest check, each scene is then left alone, its quiet spell cut short
// (engine/core/rest.h), until its loops have stopped and it presents nothing for kStillFrames
// frames in a row; a scene that does not within kRestFrames fails. The runner draws only frames
// that change what the window shows for it, so "presented" means "changed".

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {

/// A control a child must hit is at least this many reference units on each side: 9 mm on a
/// 6-inch phone at the 1080 x 1920 reference.
constexpr float kMinTouchTarget = 150.0f;

/// Which edges of a picture are one flat colour along their whole length: "bottom", "top",
/// "left", "right". `rgba` is width x height pixels, row 0 at the bottom. Flat means every
/// pixel of the row or column is within `tolerance` of its first on each channel.
std::vector<std::string> flatEdges(const std::vector<std::uint8_t>& rgba, int width, int height,
                                   int tolerance = 2);

/// The play area of every scene, in world units: what camera fitting shows on every screen.
constexpr glm::vec2 kPlayArea{10.0f, 17.78f};
/// Reference units at the bottom of the screen kept free of controls: a phone's gesture bar.
constexpr float kBottomMargin = 60.0f;

/// What the layout checks find, one line each.
std::vector<std::string> layoutProblems(const eng::Runtime& rt);

struct TouchTarget {
  std::string name;
  glm::vec2 size;  // reference units, at rest
};
/// Buttons under a canvas, active or not, whose element is smaller than kMinTouchTarget on a
/// side: its size (RectTransform, else its image's sprite) times its own and its UI parents'
/// scales.
std::vector<TouchTarget> smallTouchTargets(const eng::Runtime& rt);

class SceneTour {
 public:
  /// Writes the picture of the scene `name` (a screenshot file name, without extension).
  using Shoot = std::function<void(const std::string& name)>;
  /// Reads the whole screen, row 0 at the bottom; false when it cannot.
  using Read = std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;

  /// Frames in a row a resting scene must present nothing, and the frames it has for that
  /// after its picture: its loops' stop and the lifetime of their last sparkles.
  static constexpr long kStillFrames = 60;
  static constexpr long kRestFrames = 600;

  SceneTour(long frames, bool checkRest = false) : frames_(frames), checkRest_(checkRest) {}

  /// Loads the first scene of the build list; false when there is none.
  bool begin(eng::Runtime& rt);
  /// Call after every frame, saying whether it was presented. Once the scene has run its
  /// frames: its picture, its checks, the rest check, and the next scene. False when every scene
  /// has been seen.
  bool afterFrame(eng::Runtime& rt, const Shoot& shoot, const Read& read, bool presented = true);
  int failures() const { return failures_; }
  int scenes() const { return scenes_; }

 private:
  bool loadNext(eng::Runtime& rt, int from);
  void fail(const std::string& what);
  void shown(eng::Runtime& rt, const Shoot& shoot, const Read& read);
  /// One frame of the rest check; true while it goes on.
  bool resting(eng::Runtime& rt, bool presented);

  long frames_;
  bool checkRest_;
  long ran_ = 0;
  long still_ = 0;          // frames in a row at rest that presented nothing
  float quietSeconds_ = 0;  // the runtime's own, while the rest check cuts it short
  int index_ = -1;
  std::string name_;
  int failures_ = 0;
  int scenes_ = 0;
  std::unique_ptr<eng::LogCapture> log_;  // what the scene being toured logs
};

}  // namespace app
