/*
 * Places the band in two steps: the contact ends dragging and starts a slide, and placed()
 * finishes the work when the slide completes. Only the target's id is carried between the two.
 */
#include "game/stations/spa/bandage_placement.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/support/sound_manager.h"

namespace salon {

void BandagePlacement::onTriggerEnter2D(eng::Collider2D& other) {
  if (gameObject().name != kItemName || other.gameObject().name != kTargetName) return;
  // Both colliders go off before the slide, so the band moving into its target cannot start a
  // second placement.
  if (auto* own = getComponent<eng::Collider2D>()) own->setEnabled(false);
  other.setEnabled(false);
  parkIndication();
  if (SoundManager* sound = SoundManager::get()) sound->PLayParticleAndSOund();
  AllowToDrag = false;
  // The target is looked up again when the band arrives: it may be gone by then.
  eng::Tween::move(gameObject(), other.transform().position(), kPlaceSeconds)
      .onComplete([this, target = other.gameObject().id()] { placed(target); });
}

void BandagePlacement::placed(eng::ObjectId target) {
  if (eng::GameObject* drawn = gameObject().runtime().object(target)) {
    if (auto* sprite = drawn->getComponent<eng::SpriteRenderer>()) sprite->setEnabled(true);
  }
  if (MakeUpScene* stage = MakeUpScene::running("BandagePlacement")) stage->HairBandPlaced();
  // MakeUpScene::start() points this at the chosen figure's first child, and leaves it alone when
  // no figure was shown.
  if (ReqObj) ReqObj->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace salon
