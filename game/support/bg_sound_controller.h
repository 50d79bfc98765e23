#pragma once
// The background music: the first one created keeps its object alive across scene loads; any
// later one (the same scene entered again) removes its own object, so the music never doubles
// or restarts. The clip and the source's settings are on an AudioSource beside it.

#include "engine/core/component.h"

namespace salon {

class BgSoundController : public eng::Component {
 public:
  /// The music that plays, or none; never creates one.
  static BgSoundController* Instance() { return instance; }

  void onCreate() override;
  void onDestroy() override;

 private:
  static inline BgSoundController* instance = nullptr;
};

}  // namespace salon
