#include "game/stations/spa/closed_eyes.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace salon {

namespace {

void show(const eng::GameObject* o, bool visible) {
  if (auto* sprite = o ? o->getComponent<eng::SpriteRenderer>() : nullptr)
    sprite->setEnabled(visible);
}

}  // namespace

void ClosedEyes::update() {
  const bool closed = covered();
  show(&gameObject(), closed);
  for (const eng::GameObject* eyes : openEyes) show(eyes, !closed);
}

bool ClosedEyes::covered() const {
  for (const eng::GameObject* cover : covers) {
    if (!cover || !cover->activeInHierarchy()) continue;
    const glm::vec2 at(cover->transform().position());
    for (const eng::GameObject* spot : spots)
      if (spot && glm::distance(at, glm::vec2(spot->transform().position())) <= reach) return true;
  }
  return false;
}

}  // namespace salon
