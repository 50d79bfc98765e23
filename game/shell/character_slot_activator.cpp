/*
 * Goes through the slots once at start, hiding what covers them and switching on their buttons and
 * animations.
 */
#include "game/shell/character_slot_activator.h"

#include "engine/core/guard.h"
#include "engine/motion/object_animation.h"
#include "engine/ui/button.h"

namespace salon {

void CharacterSlotActivator::start() {
  for (size_t i = 0; i < covers.size(); ++i) activateSlot(static_cast<int>(i));
}

// `i` must be an index of covers. The other lists are read through eng::at, and one that gives
// nothing for `i` skips only its own step: with 3 covers and 2 mirrors, slot 2 still gets its
// buttons and figures.
void CharacterSlotActivator::activateSlot(int i) {
  covers[static_cast<size_t>(i)]->gameObject().SetActive(false);
  if (eng::Button* first = eng::at(BTn1, i, "CharacterSlotActivator: BTn1")) {
    first->setEnabled(true);
    first->getComponent<eng::ObjectAnimation>()->setEnabled(true);
  }
  if (eng::Button* second = eng::at(BTn2, i, "CharacterSlotActivator: BTn2"))
    second->setEnabled(true);
  if (eng::GameObject* figure = eng::at(Character1, i, "CharacterSlotActivator: Character1"))
    figure->getComponent<eng::ObjectAnimation>()->setEnabled(true);
  if (eng::GameObject* figure = eng::at(Character2, i, "CharacterSlotActivator: Character2"))
    figure->getComponent<eng::ObjectAnimation>()->setEnabled(true);
  if (eng::GameObject* mirror = eng::at(Mirror, i, "CharacterSlotActivator: Mirror"))
    mirror->SetActive(false);
}

}  // namespace salon
