#pragma once
// Sizes the main camera so that every screen shape shows the same 10-unit-wide play area. The
// first fit on a device is kept in the preferences and reused on every later start.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"
#include "engine/render/camera.h"

class CameraPropertiesCheck : public eng::Component {
 public:
  static constexpr float kTargetWidth = 10.0f;
  static constexpr float kStep = 0.01f;
  /// The search gives up after this many steps (a camera whose width does not follow its size).
  static constexpr int kMaxSteps = 100000;
  /// The sizes a screen of 1 to 16384 pixels per side can need for the play area (5 h / w);
  /// a stored size outside them, or not positive, is taken as not measured yet.
  static constexpr float kSmallestSize = kTargetWidth / 2.0f / 16384.0f;
  static constexpr float kLargestSize = kTargetWidth / 2.0f * 16384.0f;

  eng::Camera* mainCam = nullptr;
  eng::GameObject* leftSide = nullptr;
  eng::GameObject* rightSide = nullptr;
  static inline float cameraSize = 0.0f;

  void start() override;

 private:
  float placeMarkersAndMeasure();
  bool grow();
  bool shrink();
};

ENG_REFLECT(CameraPropertiesCheck, ENG_FIELD(mainCam), ENG_FIELD(leftSide), ENG_FIELD(rightSide))
