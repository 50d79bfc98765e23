/*
 * Places the item on first contact but reports only when the slide ends, so MakeUpScene counts
 * slices that have arrived. Its armSlicesForReturn() undoes the switches made here and sets a new
 * otherObject.
 */
#include "game/stations/spa/ind_item.h"

#include "engine/core/game_object.h"
#include "engine/motion/tween.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/support/sound_manager.h"

namespace salon {

void IndItem::onTriggerEnter2D(eng::Collider2D& other) {
  if (other.gameObject().name != otherObject->name) return;
  setSortingLayer(kRestLayer);
  if (auto* own = getComponent<eng::Collider2D>()) own->setEnabled(false);
  parkIndication();
  // With both colliders off, the slide cannot trigger a second placement and be counted twice.
  if (auto* target = other.gameObject().getComponent<eng::Collider2D>()) target->setEnabled(false);
  AllowToDrag = false;
  eng::Tween::move(gameObject(), other.transform().position(), kPlaceSeconds).onComplete([] {
    if (SoundManager* sound = SoundManager::get()) sound->PLayParticleAndSOund();
    if (MakeUpScene* stage = MakeUpScene::running("IndItem")) stage->CucumberPlacing();
  });
}

}  // namespace salon
