#pragma once
// The showcase: the figure dressed in the dress-up room stands on the stage and has her moment
// (a twirl with a little hop under the spotlights, and applause as she lands), and only after it,
// at kButtonDelay, its one button appears, with whatever else leads off the stage (ShownAfter:
// the camera and the album). Starting the showcase moves the game state's Environment on to the
// next character (never past 3). ForDestroying removes the kept figure; the scene binds it before
// every way out, and a showcase torn down with the figure still kept removes it too, so the
// figure never follows the player into another scene.

#include <glm/glm.hpp>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace salon {

class FinalScene : public eng::Component {
 public:
  /// Her moment: long enough to be seen and cheered, short enough for a small child to wait.
  static constexpr float kButtonDelay = 5.0f;
  static constexpr float kTwirlFrom = 0.8f;
  static constexpr float kTwirlSeconds = 1.4f;
  static constexpr float kHop = 0.45f;  // world units at the top of the twirl
  static constexpr int kLastCharacter = 3;

  eng::GameObject* body = nullptr;  // the kept figure, from the game state; none once removed
  eng::GameObject* FinalBtn = nullptr;
  eng::AudioSource* Landing = nullptr;  // optional: the applause as she lands
  /// Shown with FinalBtn, when her moment is over (the camera and the album's button).
  std::vector<eng::GameObject*> ShownAfter;

  void start() override;
  void update() override;
  void onDestroy() override;

  void FinalBtnActive();
  void ForDestroying();

 private:
  void endTwirl();

  float t_ = 0.0f;  // since the start
  glm::vec3 restScale_{1.0f};
  glm::vec3 restAt_{0.0f};
};

}  // namespace salon
