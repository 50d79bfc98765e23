/*
 * Follows which tools have worked on the hair and decides when the hint hand appears. Each frame
 * moves the running wiggles on, reads the current tool from the flags HairController wrote, and
 * then takes one of two paths. A held finger adds use time and keeps the hints away; a lifted one
 * clears the use time and lets the wait run. Entries of used_ only turn true, so nextTool never
 * goes back.
 */
#include "game/stations/hair/hair_guide.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/hair/hair_controller.h"
#include "game/stations/hair/hair_station.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/stations/hair/show_bubbles.h"
#include "game/stations/hair/shower.h"

namespace salon {

void HairGuide::start() {
  // Starts the wait nearly full: with Seconds at 5 it begins at 4, so the first hint is due after
  // 1 second.
  waited_ = Seconds - kFirstHint;
  Next->SetActive(false);
  hideHints();
}

// What the controller wrote tells the tool: the strands' flags, the spawner's and the shower's.
int HairGuide::toolOn() const {
  // The order of these tests matters. Coloring comes last because the dryer leaves it on: with
  // both flags set the answer must be 2, not kColour.
  if (Controller->BubblesSoap->getComponent<ShowBubbles>()->Alpha) return 0;
  if (Controller->ShowerTool->getComponent<Shower>()->AllowShower) return 1;
  if (Controller->AllHairs.empty()) return -1;
  // One strand can speak for the rest, as setStrands writes the same flags to all of them.
  const auto& s = *Controller->AllHairs.front()->getComponent<MovementOFHair>();
  if (s.DryerWorking) return 2;
  if (s.CombingWorking) return 3;
  if (s.CuttingWorking) return 4;
  if (s.ScalingWorking) return 5;
  if (s.Coloring) return kColour;
  return -1;
}

int HairGuide::nextTool() const {
  int t = 0;
  while (t < kTools && used_[t]) ++t;
  // Tools may be used out of order: with 0 and 2 used this gives 1, and once 1 is used it gives 3.
  return t;
}

void HairGuide::update() {
  const float dt = gameObject().runtime().deltaTime();
  wiggle(dt);
  glm::vec3 finger;
  const bool held = eng::Input::pointerHeld() || eng::Input::pointerWentDown();
  // finger is filled only when the pointer is down and a main camera exists, so the uses below
  // test onHair first.
  const bool onHair = held && hair::pointerWorld(finger) && finger.y > hair::kFloor &&
                      HairArea->getComponent<eng::Collider2D>()->bounds().contains(finger);
  const int tool = toolOn();
  if (onHair && tool < 0 && eng::Input::pointerWentDown()) answer(finger);
  if (onHair && tool >= 0 && !used_[tool]) {
    // Time adds up over one touch, even if the finger leaves the hair in between. At 0.1 s a frame
    // the third frame reaches 0.3 and marks the tool used.
    usedFor_ += dt;
    if (usedFor_ >= kUseSeconds) {
      used_[tool] = true;
      usedFor_ = 0.0f;
      if (nextTool() == kTools) Next->SetActive(true);
    }
  }
  if (held) {
    waited_ = 0.0f;
    hideHints();
    return;
  }
  usedFor_ = 0.0f;
  waited_ += dt;
  // The held path returns earlier, so answered_ lasts until the first frame without a finger,
  // brings the hint at once and is then cleared.
  if (waited_ >= Seconds || answered_) showHint();
  answered_ = false;
}

void HairGuide::showHint() {
  const int next = nextTool();
  if (next == kTools) return hideHints();  // the arrow has its own
  if (toolOn() == next) {
    ToolHint->SetActive(false);
    HairHint->SetActive(true);
    return;
  }
  HairHint->SetActive(false);
  const std::vector<eng::GameObject*>& buttons = Controller->AllBTnCollection;
  // With the swatches open the colour hint goes to index 7, the entry after the seven tools; a
  // shorter list gets no hint there.
  const size_t at = next == kColour && Swatches->activeInHierarchy() ? kTools : size_t(next);
  if (at >= buttons.size()) return;
  if (ToolHint->transform().parent() != &buttons[at]->transform()) {
    ToolHint->transform().setParent(&buttons[at]->transform(), false);
    ToolHint->transform().localPosition = glm::vec3(0.0f);
  }
  ToolHint->SetActive(true);
}

void HairGuide::hideHints() {
  ToolHint->SetActive(false);
  HairHint->SetActive(false);
}

void HairGuide::answer(glm::vec3 finger) {
  Answer->transform().setPosition(finger);
  Answer->play();
  for (eng::GameObject* strand : Controller->AllHairs) {
    if (!strand->activeInHierarchy()) continue;
    if (!strand->getComponent<eng::SpriteRenderer>()->bounds().contains(finger)) continue;
    bool already = false;
    // A strand already swinging is not added again, or its tilted angle would be stored as its
    // resting one.
    for (const Wiggle& w : wiggles_) already |= w.strand == &strand->transform();
    if (!already)
      wiggles_.push_back({&strand->transform(), strand->transform().eulerAngles().z, 0.0f});
  }
  answered_ = true;  // and the hand shows the first tool as soon as the finger lifts
}

// A quick swing about the root that dies away, then the strand lies as it did.
void HairGuide::wiggle(float dt) {
  for (size_t i = 0; i < wiggles_.size();) {
    Wiggle& w = wiggles_[i];
    w.t += dt;
    if (w.t >= kWiggleSeconds) {
      hair::setTurn(*w.strand, w.turn);
      // The next entry slides into slot i, so i must not advance here.
      wiggles_.erase(wiggles_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const float fade = 1.0f - w.t / kWiggleSeconds;
    // One swing takes 0.2 s, so three fit into 0.6 s. At t = 0.05 the sine is 1 and fade about
    // 0.92, a turn of some 12.8 degrees.
    hair::setTurn(*w.strand,
                  w.turn + kWiggleDegrees * fade * std::sin(w.t * 2.0f * 3.14159265f / 0.2f));
    ++i;
  }
}

void HairGuide::onDisable() {
  // Updates stop while disabled, so strands caught in mid-swing are put back now.
  for (const Wiggle& w : wiggles_) hair::setTurn(*w.strand, w.turn);
  wiggles_.clear();
}

}  // namespace salon
