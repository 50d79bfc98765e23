/*
 * Hands the target over through GameManager::sceneNumber, because the scene loaded from here is
 * the loading screen whatever was chosen.
 */
#include "game/shell/next_scene_calling.h"

#include "engine/core/runtime.h"
#include "game/shell/store_link.h"
#include "game/state/game_manager.h"
#include "game/support/sound_manager.h"
#include "game/telemetry/analytics.h"

namespace salon {

void NextSceneCalling::start() {
  Analytics::LogGamePlay(eng::SceneManager::GetActiveScene().name);
}

void NextSceneCalling::SelectAscene(int temp) {
  if (SoundManager* sound = SoundManager::get()) sound->playSingle(0);
  // Stored before the wait begins, so a second press during the half second replaces the target.
  GameManager::Instance().sceneNumber = temp;
  after(kDelay, [this] { CAllingnextScene2(); });
}

void NextSceneCalling::CAllingnextScene2() {
  eng::SceneManager::LoadScene(kLoadingScene);
}

void NextSceneCalling::rate_us() {
  openStorePage();
}

}  // namespace salon
