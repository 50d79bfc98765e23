#include "game/support/sound_manager.h"

#include <string>

#include "engine/core/log.h"

namespace salon {

namespace {

// Scenes are checked for list lengths at load; objects built in code are not.
template <class T>
const T* entry(const std::vector<T>& list, int index, const char* name) {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
  eng::logError(std::string("SoundManager: ") + name + " has no entry " + std::to_string(index));
  return nullptr;
}

}  // namespace

void SoundManager::onCreate() {
  instance = this;
}

void SoundManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

int SoundManager::nextReward() {
  if (++counter >= kRewards) counter = 0;
  return counter;
}

void SoundManager::playOnce(eng::AudioSource* source, const Clip& clip, const char* what) {
  if (!source) {
    eng::logError(std::string("SoundManager: no ") + what, &gameObject());
    return;
  }
  source->playOneShot(clip);
}

void SoundManager::playParticles(int index) {
  auto* effect = entry(TaskParticles, index, "TaskParticles");
  if (effect && *effect) (*effect)->play();
}

void SoundManager::playTaskSound(int index) {
  if (auto* clip = entry(TaskSound, index, "TaskSound"))
    playOnce(effectSource, *clip, "effectSource");
}

void SoundManager::PlayEffect(const Clip& x) {
  playOnce(effectSource, x, "effectSource");
}

void SoundManager::PlayEffect2(const Clip& x) {
  playOnce(effectSource2, x, "effectSource2");
}

void SoundManager::PlayLoop(const Clip& x) {
  if (!loopSource) {
    eng::logError("SoundManager: no loopSource", &gameObject());
    return;
  }
  loopSource->setClip(x);
  if (!loopSource->isPlaying()) loopSource->play();
}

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
  if (auto* greet = entry(GreetSound, i, "GreetSound"))
    playOnce(effectSource, *greet, "effectSource");
}

void SoundManager::PlayParticlesAndTaskSOundOnly() {
  const int i = nextReward();
  playParticles(i);
  playTaskSound(i);
}

void SoundManager::FinalTaskP() {
  playParticles(static_cast<int>(TaskParticles.size()) - 1);
  playParticles(counter);
  playTaskSound(counter);
}

}  // namespace salon
