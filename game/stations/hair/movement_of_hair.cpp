/*
 * Applies the chosen tools to one strand. update() stores the finger's point, handles press and
 * release, and then, while the finger is held above the floor, runs the tools whose flags are on.
 * PresentSCale ties them together: oil and scissors set it, while comb, shower and dryer bring the
 * strand back towards it. Out and preDist carry the comb's progress between frames of one press.
 */
#include "game/stations/hair/movement_of_hair.h"

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/motion/object_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

void MovementOFHair::start() {
  PresentSCale = transform().localScale;
}

void MovementOFHair::update() {
  glm::vec3 p;
  if (!hair::pointerWorld(p)) return;
  location = p;
  if (eng::Input::pointerWentDown()) {
    // Makes the comb wait for movement: it does nothing while the finger is still at PrePosition.
    PrePosition = location;
    preDist = 0.0f;
    if (SoapRemoval) hair::playLoop(kShowerLoop);
  }
  if (eng::Input::pointerWentUp()) {
    if (auto* animation = getComponent<eng::ObjectAnimation>()) animation->setEnabled(false);
    if (CombingWorking) {
      eng::logInfo("Arrived");
      Out = false;
    }
    hair::stopLoopForCurrent();
  }
  if (!eng::Input::pointerHeld() || !(location.y > hair::kFloor)) return;
  const float dt = gameObject().runtime().deltaTime();
  // Several tools may be on at once (the dryer keeps the colour): each runs, in this order.
  if (CombingWorking) comb(dt);
  if (DryerWorking) dry();
  if (ScalingWorking) oil(dt);
  if (CuttingWorking) cut(dt);
  if (SoapRemoval) rinse(dt);
  if (Coloring) colour();
}

bool MovementOFHair::fingerOver() const {
  const auto* strand = getComponent<eng::SpriteRenderer>();
  return strand && strand->bounds().contains({location.x, location.y, 0.0f});
}

void MovementOFHair::grow(float dt) {
  glm::vec3& s = transform().localScale;
  s = {s.x, s.y + kGrowRate * dt, 0.0f};
}

void MovementOFHair::shrink(float dt) {
  glm::vec3& s = transform().localScale;
  s = {s.x, s.y - kGrowRate * dt, 0.0f};
}

void MovementOFHair::comb(float dt) {
  if (!fingerOver() || location == PrePosition) return;
  eng::Transform& t = transform();
  const float d = glm::distance(t.position(), location);
  eng::logInfo("Enter");
  // Happens once a press: a finger 3.3 from the root sets the y scale to 3.3 / 6.6 = 0.5. Out then
  // blocks it until the release.
  if (!Out && t.localScale.y > kCombStretchFrom && t.localScale.y < PresentSCale.y) {
    t.localScale = {t.localScale.x, d / kCombReach, 1.0f};
    Out = true;
  }
  // Moving away from the root lengthens the strand, moving closer shortens it. After a press
  // preDist is 0, so the first step counts as moving away.
  if (preDist < d && t.localScale.y < PresentSCale.y) grow(dt);
  if (preDist > d && t.localScale.y > kCombShortest) shrink(dt);
  hair::setTurn(t, hair::angleTo(t.position(), location) + 90.0f);  // the tip follows the finger
  preDist = d;
  PrePosition = location;
}

void MovementOFHair::dry() {
  eng::Transform& t = transform();
  // There is no fingerOver test, so one held finger blows all active strands. With the finger
  // straight below the root the angle is -90, the turn -180, and the strand points up.
  hair::setTurn(t, hair::angleTo(t.position(), location) - 90.0f);  // blown away from the finger
  if (auto* animation = getComponent<eng::ObjectAnimation>()) animation->setEnabled(true);
  hair::playLoop(kDryerLoop);
  t.localScale = PresentSCale;
}

void MovementOFHair::oil(float dt) {
  hair::playLoop(kOilLoop);
  if (fingerOver() && transform().localScale.y < MaximumY) grow(dt);
  // Runs even for strands away from the finger, so one the comb had shortened takes its present
  // length as the new reference.
  PresentSCale = transform().localScale;
}

void MovementOFHair::cut(float dt) {
  if (!fingerOver()) return;
  hair::playLoop(kScissorsLoop);
  // The limit is tested before the step, so the last cut can end slightly below MinimumY.
  if (transform().localScale.y > MinimumY) shrink(dt);
  PresentSCale = transform().localScale;
}

void MovementOFHair::rinse(float dt) {
  if (!fingerOver()) return;
  hair::playLoop(kShowerLoop);
  if (transform().localScale.y < PresentSCale.y) grow(dt);
  hair::setTurn(transform(), 0.0f);
}

void MovementOFHair::colour() {
  if (!fingerOver()) return;
  // If no sprite is found for ColorNumber, the strand keeps the one it has and only the loop
  // plays.
  if (const auto* colour =
          eng::at(CollectionofHairsSprite, ColorNumber, "MovementOFHair: CollectionofHairsSprite"))
    getComponent<eng::SpriteRenderer>()->sprite = *colour;
  hair::playLoop(kColourLoop);
}

}  // namespace salon
