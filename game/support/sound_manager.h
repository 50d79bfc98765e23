#pragma once
// The sound service of one scene: two one-shot sources, a loop channel for tool sounds, the
// scene's clips, and the task reward (a particle effect with its task sound and, for some tasks,
// a greeting), chosen in turn by an index that runs on across scenes. Reached through `instance`.

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"

namespace salon {

class SoundManager : public eng::Component {
 public:
  using Clip = std::shared_ptr<eng::AudioClip>;

  static constexpr int kRewards = 5;

  eng::AudioSource* effectSource = nullptr;
  eng::AudioSource* effectSource2 = nullptr;
  eng::AudioSource* loopSource = nullptr;
  Clip buttonClick;
  std::vector<Clip> TaskSound;    // by reward index
  std::vector<Clip> GreetSound;   // by reward index
  std::vector<Clip> LoopSound;    // by the callers: 0 soap, 1 scissors, 2 dryer, 3 bubbles, ...
  std::vector<Clip> SingleSound;  // 0 click, 1 choice
  std::vector<eng::ParticleEffect*> TaskParticles;  // by reward index; the last is the final one

  /// The service of the current scene; none once it is destroyed and before the next one.
  static inline SoundManager* instance = nullptr;
  /// `instance`, or none after one line: a scene without a sound service plays nothing.
  static SoundManager* get();
  /// The reward index, 0 to 4 after the first reward; never reset while the process runs.
  static inline int counter = 0;

  void PlayEffect(const Clip& x);
  void PlayEffect2(const Clip& x);
  /// SingleSound[index] through effectSource, or through effectSource2.
  void playSingle(int index);
  void playSingle2(int index);
  /// Cheap when `x` is already the loop: the loop runs on without a restart.
  void PlayLoop(const Clip& x);
  /// LoopSound[index] as the loop.
  void playLoop(int index);
  void StopLoop();
  void StopLoopForCurrent();
  void PLayParticleAndSOund();
  void PlayParticlesAndTaskSOundOnly();
  void FinalTaskP();

  void onCreate() override;
  void onDestroy() override;

 private:
  static int nextReward();
  void playOnce(eng::AudioSource* source, const Clip& clip, const char* what);
  void playParticles(int index);
  void playTaskSound(int index);
};

}  // namespace salon
