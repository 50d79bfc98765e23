#pragma once
// A dress-up room built in code: six categories of four items on a figure, the two category
// panels, the item panel with a palette per category, the buttons, a rainbow and a sound
// service whose reward effects can be watched (the last one is the final task's).

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/motion/particle_effect.h"
#include "engine/reflect/reflect.h"
#include "game/stations/dress/dress_types.h"
#include "game/stations/dress/dressing.h"
#include "game/support/sound_manager.h"
#include "tests/game/shell/shell_fixture.h"

using namespace salon;

namespace dress_test {

using shell_test::kFrame;

struct DressFixture : shell_test::ShellFixture {
  static constexpr int kCategories = 6;
  static constexpr int kItems = 4;

  Dressing* room = nullptr;
  SoundManager* sound = nullptr;

  void SetUp() override {
    ShellFixture::SetUp();
    SoundManager::counter = 0;
    scenes[shell_test::Dress] = [this](eng::Runtime& r) { build(r); };
  }

  eng::GameObject& object(eng::Runtime& r, const char* name, eng::GameObject* parent,
                          bool active = true) {
    auto& o = r.createObject(name, parent ? &parent->transform() : nullptr);
    o.SetActive(active);
    return o;
  }

  eng::ParticleEffect& effect(eng::Runtime& r, const char* name) {
    auto& e = r.createObject(name).addComponent<eng::ParticleEffect>();
    e.playOnAwake = false;
    return e;
  }

  void build(eng::Runtime& r) {
    auto& s = r.createObject("SoundManager");
    sound = &s.addComponent<SoundManager>();
    sound->effectSource = &s.addComponent<eng::AudioSource>();
    sound->effectSource2 = &s.addComponent<eng::AudioSource>();
    for (int i = 0; i <= SoundManager::kRewards; ++i)
      sound->TaskParticles.push_back(&effect(r, "reward"));
    sound->TaskSound.assign(SoundManager::kRewards, nullptr);
    sound->SingleSound.assign(2, nullptr);

    auto& controller = r.createObject("Dressing");
    room = &controller.addComponent<Dressing>();
    room->GRid1 = &object(r, "Grid1", nullptr);
    room->GRid3 = &object(r, "Grid3", nullptr);
    room->GRid3->transform().localPosition.x = Dressing::kPanelOut;
    room->Grid2 = &object(r, "Grid2", nullptr);
    for (int c = 0; c < kCategories; ++c) object(r, "palette", room->Grid2, c == 0);
    room->FirstFinalBtn = &object(r, "FirstFinalBtn", nullptr, false);
    room->finalBtn = &object(r, "finalBtn", nullptr, false);
    room->finalBtnCollection = &object(r, "finalBtnCollection", nullptr, false);
    room->RainBow = &effect(r, "RainBow");

    room->Body = &object(r, "Body", nullptr);
    for (int k = 0; k < Dressing::kCharacters; ++k)
      room->CharacterCollection.push_back(&object(r, "figure", room->Body, false));
    room->BaseShirt = &object(r, "BaseShirt", room->Body);
    room->BaseTrouser = &object(r, "BaseTrouser", room->Body);
    room->Collecins.resize(kCategories);
    for (DressDetail& category : room->Collecins)
      for (int i = 0; i < kItems; ++i)
        category.CollectionOFITems.push_back(&object(r, "item", room->Body, false));
    registerDressTypes();
    EXPECT_EQ(eng::unmetRequirement(*room), "") << "all that the scene file must give it";
  }

  /// Picks category `category`, then its item `item`, and lets a frame pass.
  void choose(int category, int item) {
    room->Grid1Call(category);
    room->GRid2Call(item);
    rt.frame(kFrame);
  }

  bool worn(int category, int item) const {
    return room->Collecins[static_cast<size_t>(category)]
        .CollectionOFITems[static_cast<size_t>(item)]
        ->activeSelf();
  }
  /// How many items of `category` the figure wears.
  int wearing(int category) const {
    int n = 0;
    for (eng::GameObject* o : room->Collecins[static_cast<size_t>(category)].CollectionOFITems)
      n += o->activeSelf();
    return n;
  }
  /// Index of every reward effect that plays, then stops them all.
  std::vector<int> rewards() {
    std::vector<int> playing;
    for (size_t i = 0; i < sound->TaskParticles.size(); ++i)
      if (sound->TaskParticles[i]->isPlaying()) {
        playing.push_back(static_cast<int>(i));
        sound->TaskParticles[i]->stop();
      }
    return playing;
  }
  static constexpr int kFinalEffect = SoundManager::kRewards;
};

}  // namespace dress_test
