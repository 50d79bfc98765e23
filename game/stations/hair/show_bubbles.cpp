#include "game/stations/hair/show_bubbles.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/hair/hair_station.h"

namespace salon {

// The pool, the hair areas and the placed bubbles all carry a SpriteRenderer, and the pool is
// not empty: the scene file is refused otherwise (hair_types.cpp).

namespace {

const eng::SpriteRenderer& rendererOf(const eng::GameObject& object) {
  return *object.getComponent<eng::SpriteRenderer>();
}

}  // namespace

void ShowBubbles::removeAllObjects() {
  GeneratingBubbles.clear();
}

void ShowBubbles::update() {
  glm::vec3 p;
  if (!hair::pointerWorld(p)) return;
  if (!eng::Input::pointerHeld() || !Alpha) return;
  hair::playLoop(kBubbleLoop);
  for (const eng::GameObject* area : HAirs) {
    if (!area->activeInHierarchy() || !rendererOf(*area).bounds().contains(p)) continue;
    if (++counter > static_cast<int>(Buubles.size()) - 1) counter = 0;
    if (!covered(p)) place(p);
  }
}

bool ShowBubbles::covered(glm::vec3 p) const {
  for (const eng::GameObject* bubble : GeneratingBubbles)
    if (rendererOf(*bubble).bounds().contains(p)) return true;
  return false;
}

void ShowBubbles::place(glm::vec3 p) {
  eng::GameObject* bubble = Buubles[static_cast<size_t>(counter)];
  bubble->transform().setPosition({p.x, p.y, 0.0f});
  bubble->getComponent<eng::SpriteRenderer>()->setEnabled(true);
  // The first bubble after an emptying keeps its size; the later ones pop up to theirs.
  if (!GeneratingBubbles.empty()) eng::Tween::scale(*bubble, glm::vec3(kBubbleScale), kPopSeconds);
  GeneratingBubbles.push_back(bubble);
}

}  // namespace salon
