/*
 * Queues a two-step sequence at start: wait kShowSeconds, then load kNextScene.
 */
#include "game/shell/splash_panel.h"

#include "engine/core/runtime.h"

namespace salon {

void SplashPanel::start() {
  startSequence({eng::SequenceStep::wait(kShowSeconds),
                 eng::SequenceStep::call([] { eng::SceneManager::LoadScene(kNextScene); })},
                "changeScene");
}

}  // namespace salon
