/*
 * Finds an orthographic size at which the play area fits the screen, by changing the camera in
 * small steps and measuring the visible width between two marker objects. fit first tries the size
 * kept in the preferences, and searches with grow or shrink only if that one is absent, out of
 * range or too small. A search that settles is stored for later starts; one that fails puts the
 * old size back and stores nothing. update calls fit again when the screen's pixel size changes.
 */
#include "game/support/camera_properties_check.h"

#include <algorithm>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/platform/preferences.h"

namespace salon {

namespace {
constexpr const char* kPrefKey = "CameraSize";

float screenAspect() {
  return static_cast<float>(eng::Screen::width()) / static_cast<float>(eng::Screen::height());
}
}  // namespace

// On a 1:2 screen the height would need only 17.78 * 0.5 = 8.89 units of width, so the 10 of the
// play area wins. On a 3:4 screen the height needs 13.33, which wins over 10.
float CameraPropertiesCheck::targetWidth() {
  return std::max(kTargetWidth, kPlayHeight * screenAspect());
}

// The orthographic size is half the visible height, so the visible width is 2 * size * aspect. A
// 1:2 screen needs 10 / (2 * 0.5) = 10: a stored 9.99 passes, as 9.99 + 0.0101 reaches 10, while
// 9.98 does not. The extra hundredth of a step absorbs float rounding.
bool CameraPropertiesCheck::showsPlayArea(float size) const {
  // The growing search settles up to one step under the target: that still counts as whole.
  const float needed = targetWidth() / (2.0f * screenAspect());
  return size + kStep * 1.01f >= needed;
}

// Moves the markers to the left and right screen edges as the camera now sees them, so it has to
// be called again after each change of size. The camera and markers are used unchecked because
// support_types.cpp makes them required fields.
float CameraPropertiesCheck::placeMarkersAndMeasure() {
  const glm::vec3 left = mainCam->screenToWorldPoint({0.0f, 0.0f, 10.0f});
  const glm::vec3 right =
      mainCam->screenToWorldPoint({static_cast<float>(eng::Screen::width()), 0.0f, 10.0f});
  leftSide->transform().setPosition(left);
  rightSide->transform().setPosition(right);
  return glm::distance(leftSide->transform().position(), rightSide->transform().position());
}

// Expects a width below the target. It steps up until the target is reached and then takes the
// last step back, so it ends just under the target.
bool CameraPropertiesCheck::grow(float target) {
  float width = placeMarkersAndMeasure();
  for (int step = 0; step < kMaxSteps; ++step) {
    if (width >= target) {
      mainCam->orthographicSize -= kStep;
      return true;
    }
    mainCam->orthographicSize += kStep;
    width = placeMarkersAndMeasure();
  }
  return false;
}

// The mirror of grow, for a width above the target: the step taken back leaves the view just wider
// than the target.
bool CameraPropertiesCheck::shrink(float target) {
  float width = placeMarkersAndMeasure();
  for (int step = 0; step < kMaxSteps; ++step) {
    if (width <= target) {
      mainCam->orthographicSize += kStep;
      return true;
    }
    mainCam->orthographicSize -= kStep;
    width = placeMarkersAndMeasure();
    eng::logInfo(eng::numberText(width));
  }
  return false;
}

void CameraPropertiesCheck::start() {
  fit();
}

void CameraPropertiesCheck::update() {
  if (eng::Screen::width() != fittedWidth_ || eng::Screen::height() != fittedHeight_) fit();
}

void CameraPropertiesCheck::fit() {
  // Noted before anything can return, so that a fit that fails is not tried again by update in
  // every frame.
  fittedWidth_ = eng::Screen::width();
  fittedHeight_ = eng::Screen::height();
  eng::Preferences& prefs = eng::Preferences::instance();
  float stored = prefs.getFloat(kPrefKey, 0.0f);
  // Zero stands for no stored size. The range test is negated so that a NaN, which fails both
  // comparisons, is rejected too.
  if (stored != 0.0f && !(stored >= kSmallestSize && stored <= kLargestSize)) {
    eng::logWarning("CameraPropertiesCheck: stored CameraSize " + eng::numberText(stored) +
                        " fits no screen; measuring again",
                    &gameObject());
    stored = 0.0f;
  }
  // A stored size larger than this screen needs also passes; only one that would cut the play area
  // leads to a new search.
  if (stored != 0.0f && showsPlayArea(stored)) {
    cameraSize = stored;
    mainCam->orthographicSize = stored;
    eng::logInfo("Getting Player Pref");
    return;
  }
  if (stored != 0.0f)
    eng::logInfo("CameraPropertiesCheck: the stored size cuts the play area on this screen");
  // Kept because grow and shrink change the camera directly and a failed search must be undone.
  const float sceneSize = mainCam->orthographicSize;
  const float target = targetWidth();
  const float width = placeMarkersAndMeasure();
  const bool settled = width < target ? grow(target) : width > target ? shrink(target) : true;
  if (!settled) {
    // Either the camera does not respond (the scene's fault), or this screen needs a size more
    // steps away than the search takes (a window of a pixel or two across). Both keep the
    // scene's size, each logged once a screen size: every scene start meets it again.
    const bool followed = placeMarkersAndMeasure() != width;
    mainCam->orthographicSize = sceneSize;
    // Static, so it outlives the component: a later scene start with the same outcome on the same
    // screen size returns without logging.
    static std::set<std::pair<bool, std::pair<int, int>>> reported;
    if (!reported.insert({followed, {fittedWidth_, fittedHeight_}}).second) return;
    const std::string screen = std::to_string(fittedWidth_) + " x " + std::to_string(fittedHeight_);
    if (followed)
      eng::logWarning("CameraPropertiesCheck: a " + screen +
                          " screen needs a camera size beyond the search; keeping the scene's size",
                      &gameObject());
    else
      eng::logError(
          "CameraPropertiesCheck: the visible width does not follow the camera size on a " +
              screen + " screen; keeping the scene's size",
          &gameObject());
    return;
  }
  cameraSize = mainCam->orthographicSize;
  prefs.setFloat(kPrefKey, cameraSize);
  eng::logInfo("Setting Player Pref");
  mainCam->orthographicSize = cameraSize;
}

}  // namespace salon
