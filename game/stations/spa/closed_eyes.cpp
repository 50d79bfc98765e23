/*
 * Works out the eyes afresh each frame from where the slices are, so dragging or moving a slice
 * needs no report to this component.
 */
#include "game/stations/spa/closed_eyes.h"

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace salon {

void ClosedEyes::update() {
  const bool closed = covered();
  if (auto* picture = getComponent<eng::SpriteRenderer>()) picture->setEnabled(closed);
  for (const eng::GameObject* eyes : openEyes)
    eyes->getComponent<eng::SpriteRenderer>()->setEnabled(!closed);
}

bool ClosedEyes::covered() const {
  for (const eng::GameObject* cover : covers) {
    if (!cover->activeInHierarchy()) continue;
    const glm::vec2 at(cover->transform().position());
    // Only x and y count: with reach 0.5, an offset of (0.3, 0.3) covers the eye and (0.4, 0.4)
    // does not.
    for (const eng::GameObject* spot : spots)
      if (glm::distance(at, glm::vec2(spot->transform().position())) <= reach) return true;
  }
  return false;
}

}  // namespace salon
