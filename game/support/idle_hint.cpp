/*
 * In each frame picks the first step the child can act on, counts how long she has left the screen
 * alone, and shows that step's hint when the time is up. current chooses the step and remembers
 * the finished ones; update owns the timer and the hint it has turned on. A touch restarts only
 * the timer, while a change of step also hides that hint.
 */
#include "game/support/idle_hint.h"

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace salon {

namespace {

bool insideScreen(glm::vec2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(eng::Screen::width()) &&
         p.y <= static_cast<float>(eng::Screen::height());
}

// Its middle: a UI element where it is drawn, anything else through the main camera.
bool onScreen(const eng::GameObject& o) {
  if (eng::canvasOf(o)) {
    const auto at = eng::elementCentreInWindow(o);
    return at && insideScreen(*at);
  }
  const eng::Camera* camera = eng::Camera::main();
  return camera && insideScreen(glm::vec2(camera->worldToScreenPoint(o.transform().position())));
}

// An object counts as being under itself, as the walk begins with its own transform.
bool under(const eng::GameObject& o, const eng::GameObject& ancestor) {
  for (const eng::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace

// Button and collider are tested only where present, so a plain object needs just to be active and
// on screen.
bool IdleHint::canActOn(const eng::GameObject& target) {
  if (!target.activeInHierarchy() || !onScreen(target)) return false;
  if (const auto* button = target.getComponent<eng::Button>(); button && !button->usable())
    return false;
  const auto* collider = target.getComponent<eng::Collider2D>();
  return !collider || collider->enabled();
}

int IdleHint::current() {
  // Resizing keeps the flags already set and gives new steps a false one.
  over_.resize(Steps.size(), false);
  int found = -1;
  // Runs on after a match, so that the Done of a later step is noticed even if it is active only
  // while an earlier step applies.
  for (size_t i = 0; i < Steps.size(); ++i) {
    if (Steps[i].Done && Steps[i].Done->activeInHierarchy()) over_[i] = true;
    if (found < 0 && !over_[i] && canActOn(*Steps[i].When)) found = static_cast<int>(i);
  }
  return found;
}

void IdleHint::update() {
  const int now = current();
  // The old hint is hidden before the new step starts its own full wait.
  if (now != step_) {
    if (shown_) shown_->SetActive(false);
    shown_ = nullptr;
    step_ = now;
    waited_ = 0.0f;
  }
  if (eng::Input::pointerHeld() || eng::Input::pointerWentDown())
    waited_ = 0.0f;
  else
    waited_ += gameObject().runtime().deltaTime();
  if (now < 0 || waited_ < Seconds) return;
  const HintStep& step = Steps[static_cast<size_t>(now)];
  // A hint that is already active was shown by the scene, so it is not recorded in shown_ and will
  // not be hidden from here.
  if (!step.Hint->activeSelf()) {
    step.Hint->SetActive(true);
    shown_ = step.Hint;
  }
  // Repeated in each frame, so the hint keeps up with a `When` that moves. A hint under `When`
  // moves along with it, and one on a canvas keeps its own place.
  if (!eng::canvasOf(*step.Hint) && !under(*step.Hint, *step.When))
    step.Hint->transform().setPosition(step.When->transform().position() + step.Offset);
}

}  // namespace salon
