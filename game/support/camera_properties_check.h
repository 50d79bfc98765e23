#pragma once
// Sizes the main camera so that every screen shape shows the whole 9:16 play area, 10 x 17.78
// world units, centred: on screens narrower than 9:16 its width fills the screen, on wider ones
// (tablets, landscape windows) its height does, and the scene's backdrop runs on beside it. The
// first fit on a device is kept in the preferences and reused on every later start while it
// still shows the whole play area; a window that changes shape is fitted again.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace salon {

class CameraPropertiesCheck : public eng::Component {
 public:
  static constexpr float kTargetWidth = 10.0f;
  static constexpr float kPlayHeight = kTargetWidth * 16.0f / 9.0f;
  static constexpr float kStep = 0.01f;
  /// The search gives up after this many steps (a camera whose width does not follow its size,
  /// or a screen a pixel or two across, which needs a size thousands of units away).
  static constexpr int kMaxSteps = 100000;
  /// No screen of 1 to 16384 pixels per side needs a size outside these (half the play area's
  /// width times the ratio of the sides at its extremes): a stored size outside them, or not
  /// positive, is taken as not measured yet.
  static constexpr float kSmallestSize = kTargetWidth / 2.0f / 16384.0f;
  static constexpr float kLargestSize = kTargetWidth / 2.0f * 16384.0f;

  eng::Camera* mainCam = nullptr;
  eng::GameObject* leftSide = nullptr;
  eng::GameObject* rightSide = nullptr;
  static inline float cameraSize = 0.0f;

  /// The visible width at which the whole play area shows on the current screen.
  static float targetWidth();

  void start() override;
  /// Fits again when the screen has changed size since the last fit.
  void update() override;

 private:
  void fit();
  bool showsPlayArea(float size) const;
  float placeMarkersAndMeasure();
  bool grow(float target);
  bool shrink(float target);

  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
};

}  // namespace salon
