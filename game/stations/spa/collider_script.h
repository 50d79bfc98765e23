#pragma once
// On the shower's spray point ("ShowerChild"): every physics step in which it keeps touching the
// "dirt layer", the dirt fades by 0.007 of full opacity (and turns to a white tint); at half
// opacity or less the rinse is over: the rinsing sound stops, the dirt stops taking contacts
// and the stage hears dirtLAyerRemoval().

#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite.h"

namespace salon {

class ColliderScript : public eng::Component {
 public:
  static constexpr const char* kSprayName = "ShowerChild";
  static constexpr const char* kDirtName = "dirt layer";
  static constexpr float kFadePerStep = 0.007f;
  static constexpr float kDoneAlpha = 0.5f;

  std::shared_ptr<eng::Sprite> RelevantObj;
  int counter = 0;
  /// The rinsing sound.
  eng::AudioSource* AudioRequired = nullptr;

  void onTriggerStay2D(eng::Collider2D& other) override;
};

}  // namespace salon
