#include "game/shell/character_slot_activator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/motion/object_animation.h"
#include "engine/ui/button.h"
#include "game/shell/scene_refs.h"

namespace salon {

namespace {

// The entry of slot `i`, or none (logged) when the scene gave the list too few entries.
template <class T>
T* slot(const std::vector<T*>& list, size_t i, const char* field) {
  if (i < list.size() && list[i]) return list[i];
  eng::logError(std::string("CharacterSlotActivator: ") + field + " has no entry " +
                std::to_string(i));
  return nullptr;
}

eng::GameObject* objectOf(eng::Button* b) {
  return b ? &b->gameObject() : nullptr;
}

}  // namespace

void CharacterSlotActivator::start() {
  for (size_t i = 0; i < covers.size(); ++i) activateSlot(i);
}

void CharacterSlotActivator::activateSlot(size_t i) {
  using eng::ObjectAnimation;
  if (auto* cover = slot(covers, i, "covers")) cover->gameObject().SetActive(false);
  eng::Button* first = slot(BTn1, i, "BTn1");
  if (first) first->setEnabled(true);
  if (auto* second = slot(BTn2, i, "BTn2")) second->setEnabled(true);
  if (first) shell::setEnabled<ObjectAnimation>(objectOf(first), true, "BTn1", "ObjectAnimation");
  if (auto* figure = slot(Character1, i, "Character1"))
    shell::setEnabled<ObjectAnimation>(figure, true, "Character1", "ObjectAnimation");
  if (auto* figure = slot(Character2, i, "Character2"))
    shell::setEnabled<ObjectAnimation>(figure, true, "Character2", "ObjectAnimation");
  if (auto* mirror = slot(Mirror, i, "Mirror")) mirror->SetActive(false);
}

}  // namespace salon
