/*
 * Keeps the rinse's progress in the dirt's own alpha, so it pauses when contact breaks and resumes
 * from there.
 */
#include "game/stations/spa/collider_script.h"

#include "engine/core/game_object.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/stations/spa/make_up_scene.h"

namespace salon {

void ColliderScript::onTriggerStay2D(eng::Collider2D& other) {
  if (gameObject().name != kSprayName || other.gameObject().name != kDirtName) return;
  auto* dirt = eng::require(other.gameObject().getComponent<eng::SpriteRenderer>(),
                            "ColliderScript: the dirt layer's SpriteRenderer");
  if (!dirt) return;
  const float alpha = dirt->color.w;
  // From alpha 1, 71 steps leave about 0.503 and the 72nd about 0.496; the next contact then ends
  // the rinse.
  if (alpha > kDoneAlpha) {
    dirt->color = {1.0f, 1.0f, 1.0f, alpha - kFadePerStep};
    return;
  }
  if (AudioRequired) AudioRequired->stop();
  eng::logInfo("cheks");
  // Without this, each further step of contact would report the removal again.
  other.setEnabled(false);
  if (MakeUpScene* stage = MakeUpScene::running("ColliderScript")) stage->dirtLAyerRemoval();
}

}  // namespace salon
