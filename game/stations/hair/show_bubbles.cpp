#include "game/stations/hair/show_bubbles.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"

namespace salon {

namespace {

const eng::SpriteRenderer* rendererOf(const eng::GameObject* object) {
  return object ? object->getComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

void ShowBubbles::removeAllObjects() {
  GeneratingBubbles.clear();
}

void ShowBubbles::update() {
  glm::vec3 p;
  if (!hair::pointerWorld(p, log_, gameObject())) return;
  if (!eng::Input::pointerHeld() || !Alpha) return;
  hair::playLoop(kBubbleLoop, log_, gameObject());
  for (const eng::GameObject* area : HAirs) {
    const auto* hairArea = rendererOf(area);
    if (!hairArea) {
      log_.error("ShowBubbles: a hair area without a SpriteRenderer", gameObject());
      continue;
    }
    if (!area->activeInHierarchy() || !hairArea->bounds().contains(p)) continue;
    if (++counter > static_cast<int>(Buubles.size()) - 1) counter = 0;
    if (!covered(p)) place(p);
  }
}

bool ShowBubbles::covered(glm::vec3 p) const {
  for (const eng::GameObject* bubble : GeneratingBubbles)
    if (const auto* r = rendererOf(bubble); r && r->bounds().contains(p)) return true;
  return false;
}

void ShowBubbles::place(glm::vec3 p) {
  if (Buubles.empty()) {
    log_.error("ShowBubbles: the bubble pool is empty", gameObject());
    return;
  }
  eng::GameObject* bubble = Buubles[static_cast<size_t>(counter)];
  auto* renderer = bubble ? bubble->getComponent<eng::SpriteRenderer>() : nullptr;
  if (!renderer) {
    log_.error("ShowBubbles: a pool bubble without a SpriteRenderer", gameObject());
    return;
  }
  bubble->transform().setPosition({p.x, p.y, 0.0f});
  renderer->setEnabled(true);
  // The first bubble after an emptying keeps its size; the later ones pop up to theirs.
  if (!GeneratingBubbles.empty()) eng::Tween::scale(*bubble, glm::vec3(kBubbleScale), kPopSeconds);
  GeneratingBubbles.push_back(bubble);
}

}  // namespace salon
