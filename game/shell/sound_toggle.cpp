/*
 * Reads the mute state from the audio engine on each update and keeps no copy that could go stale.
 */
#include "game/shell/sound_toggle.h"

#include "engine/audio/audio.h"

namespace salon {

void SoundToggle::update() {
  if (image) image->sprite = eng::Audio::instance().muted() ? soundOff : soundOn;
}

void SoundToggle::Toggle() {
  eng::Audio::instance().toggleMute();
  // Changes the picture at once instead of waiting for the next frame.
  update();
}

}  // namespace salon
