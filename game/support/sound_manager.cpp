/*
 * Plays the scene's one-shot sounds, its tool loop and its task rewards. Callers get the service
 * from get, and the index versions look a clip up in a list before passing it to the matching
 * player. A reward advances the shared counter and uses that one index for particles, task sound
 * and greeting, so the lists must stay in step with each other.
 */
#include "game/support/sound_manager.h"

#include "engine/core/guard.h"

namespace salon {

// Callers find the service through `instance`, not through a field the loader checks, and
// services are built in code too: its sources and lists are guarded here, not required at load.

SoundManager* SoundManager::get() {
  return eng::require(instance, "SoundManager");
}

// The newest service takes over the pointer, even if an older one still exists.
void SoundManager::onCreate() {
  instance = this;
}

// If the next scene's service has already registered itself, the pointer is no longer this one's
// and is left as it is.
void SoundManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

// Advances before returning, so the first reward of a process gets index 1, followed by 2, 3, 4
// and then 0.
int SoundManager::nextReward() {
  if (++counter >= kRewards) counter = 0;
  return counter;
}

void SoundManager::playOnce(eng::AudioSource* source, const Clip& clip, const char* what) {
  if (eng::require(source, what)) source->playOneShot(clip);
}

void SoundManager::playParticles(int index) {
  auto* effect = eng::at(TaskParticles, index, "SoundManager: TaskParticles");
  if (effect) effect->play();
}

void SoundManager::playTaskSound(int index) {
  if (auto* clip = eng::at(TaskSound, index, "SoundManager: TaskSound"))
    playOnce(effectSource, *clip, "SoundManager: effectSource");
}

void SoundManager::PlayEffect(const Clip& x) {
  playOnce(effectSource, x, "SoundManager: effectSource");
}

void SoundManager::PlayEffect2(const Clip& x) {
  playOnce(effectSource2, x, "SoundManager: effectSource2");
}

void SoundManager::playSingle(int index) {
  if (auto* clip = eng::at(SingleSound, index, "SoundManager: SingleSound")) PlayEffect(*clip);
}

void SoundManager::playSingle2(int index) {
  if (auto* clip = eng::at(SingleSound, index, "SoundManager: SingleSound")) PlayEffect2(*clip);
}

// The clip is set before the playing check, so a stopped source starts with `x`, and one that is
// already playing gets no second play call.
void SoundManager::PlayLoop(const Clip& x) {
  if (!eng::require(loopSource, "SoundManager: loopSource")) return;
  loopSource->setClip(x);
  if (!loopSource->isPlaying()) loopSource->play();
}

void SoundManager::playLoop(int index) {
  if (auto* clip = eng::at(LoopSound, index, "SoundManager: LoopSound")) PlayLoop(*clip);
}

// Also lets go of the clip, whereas StopLoopForCurrent leaves it set on the source. Neither
// reports a missing source, as there is then nothing to stop.
void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->stop();
  loopSource->setClip(nullptr);
}

void SoundManager::StopLoopForCurrent() {
  if (loopSource) loopSource->stop();
}

void SoundManager::PLayParticleAndSOund() {
  const int i = nextReward();
  playParticles(i);
  playTaskSound(i);
  if (auto* greet = eng::at(GreetSound, i, "SoundManager: GreetSound"))
    playOnce(effectSource, *greet, "SoundManager: effectSource");
}

void SoundManager::PlayParticlesAndTaskSOundOnly() {
  const int i = nextReward();
  playParticles(i);
  playTaskSound(i);
}

// Does not advance the counter: the last effect in the list plays together with the effect and
// sound of the most recent reward. With counter at 2 and six effects, these are effects 5 and 2
// and task sound 2.
void SoundManager::FinalTaskP() {
  playParticles(static_cast<int>(TaskParticles.size()) - 1);
  playParticles(counter);
  playTaskSound(counter);
}

}  // namespace salon
