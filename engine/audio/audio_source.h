#pragma once
// A sound emitter on a scene object: one clip of its own (play, stop, loop, volume) and any
// number of one-shots that mix over it and over each other. Its sounds stop when it is
// disabled or destroyed.

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1; changes apply from the next frame
  /// Plays the clip whenever the source becomes enabled, from its creation on.
  bool playOnAwake = false;

  /// Starts the clip from its beginning (restarting it if it plays).
  void play();
  /// Stops the clip and the one-shots.
  void stop();
  /// Plays `once` a single time at the source's volume, mixed over whatever the source plays.
  void playOneShot(const std::shared_ptr<AudioClip>& once);
  /// True while the source's own clip plays; one-shots do not count.
  bool isPlaying() const;
  /// Makes `next` the clip; a different clip stops the one that plays.
  void setClip(std::shared_ptr<AudioClip> next);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool ready(const char* operation);

  int channel_ = -1;  // reserved on first play
  int group_ = 0;     // the mixer group of its channel and its one-shots
  float appliedVolume_ = 1.0f;
};

}  // namespace eng
