/*
 * Turns the primary pointer's state into presses, selection and clicks, once per run of the
 * UiEvents hook that onEnable installs. A press on a usable button remembers its object, and the
 * release, often frames later, decides whether it was a click. Both the pressed and the selected
 * object are kept as ids and looked up again when needed, since either may be destroyed in
 * between.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"

namespace eng {

namespace {

EventSystem* g_current = nullptr;

glm::vec2 toWindow(glm::vec2 screen) {
  return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

// Enabled canvases of live objects, topmost last: by sorting order, then creation order.
std::vector<const Canvas*> canvases(Runtime& rt) {
  std::vector<const Canvas*> out;
  for (GameObject* o : rt.objects()) {
    if (o->pendingDestroy() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components())
      if (auto* canvas = dynamic_cast<const Canvas*>(c.get()); canvas && canvas->enabled())
        out.push_back(canvas);
  }
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

}  // namespace

EventSystem* EventSystem::current() {
  return g_current;
}

void EventSystem::onEnable() {
  g_current = this;
  gameObject().runtime().setHook(Phase::UiEvents, [this] { process(); });
}

void EventSystem::onDisable() {
  // When another system was enabled later, the hook is that one's and must stay.
  if (g_current != this) return;
  g_current = nullptr;
  gameObject().runtime().setHook(Phase::UiEvents, {});
}

Graphic* EventSystem::raycast(glm::vec2 screenPoint) const {
  const auto all = canvases(gameObject().runtime());
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (Graphic* g = (*it)->raycast(toWindow(screenPoint))) return g;
  return nullptr;
}

// A disabled button is passed over in favour of one further up, but one that is only not
// interactable is returned, so it takes the press instead of its ancestor.
Button* EventSystem::controlOf(Graphic* graphic) {
  for (Transform* t = graphic ? &graphic->transform() : nullptr; t; t = t->parent())
    if (auto* b = t->gameObject().getComponent<Button>(); b && b->enabled()) return b;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return raycast(Input::pointerPosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (const Touch& t : Input::touches())
    if (t.fingerId == fingerId) return raycast(t.position) != nullptr;
  return false;
}

GameObject* EventSystem::currentSelectedGameObject() const {
  GameObject* o = selected_ ? gameObject().runtime().object(selected_) : nullptr;
  return o && !o->pendingDestroy() ? o : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  selected_ = object ? object->id() : 0;
}

void EventSystem::process() {
  Runtime& rt = gameObject().runtime();
  if (Input::pointerWentDown()) {
    Button* control = controlOf(raycast(Input::pointerPosition()));
    if (!control || &control->gameObject() != currentSelectedGameObject()) selected_ = 0;
    if (control && control->usable()) {
      control->setPressed(true);
      pressed_ = control->gameObject().id();
    }
  }
  // Not an else of the press above, so a tap that goes down and up within one frame still clicks.
  if (!Input::pointerWentUp() || !pressed_) return;
  GameObject* o = rt.object(pressed_);
  pressed_ = 0;
  Button* button = o ? o->getComponent<Button>() : nullptr;
  if (!button) return;
  button->setPressed(false);
  // Tested again at release: sliding off the button, or its becoming unusable while held, cancels
  // the click. The selection is set first so the actions can see it.
  if (button->usable() && controlOf(raycast(Input::pointerPosition())) == button) {
    selected_ = o->id();
    button->click();
  }
}

}  // namespace eng
