/*
 * Checks the sound service and the background music, within one scene and across scene loads. The
 * suite writes two short tones to disk once and lists them in the shared asset catalogue; each
 * test then builds services in its own runtime, by hand or from a scene loader. The reward index
 * is a static counter that outlives every service, so it is zeroed before each test. Rewards are
 * observed through their particle effects, which are stopped after each look so that the next look
 * sees only new ones.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_types.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "game/support/bg_sound_controller.h"
#include "game/support/sound_manager.h"
#include "game/support/support_types.h"

using namespace salon;

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 0.05f;

// A 16-bit mono 44100 Hz tone of `ms` milliseconds.
void writeWav(const fs::path& path, int ms) {
  // 3000 ms gives 132300 samples. The product is an int, which holds it up to 48695 ms.
  const auto samples = static_cast<std::uint32_t>(44100 * ms / 1000);
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes as they lie in memory, which matches the format's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The size counts what follows this field: 36 bytes of header and two per sample, so 264636 for
  // 3000 ms.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  // A 16-byte format block: PCM, one channel, the sample rate, 88200 bytes a second, 2 bytes a
  // frame, 16 bits a sample. The comma operator runs left to right, so the fields land in this
  // order.
  u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
  out << "data";
  u32(samples * 2);
  // A step of 0.05 radians a sample is about 351 Hz. Going through the signed type first keeps the
  // bit pattern of negative samples; converting a negative double straight to unsigned would be
  // undefined.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(4000 * std::sin(i * 0.05))));
}

struct Sound : ::testing::Test {
  // Runs once for the suite. The process id in the folder name keeps test runs at the same time
  // from writing over each other's files.
  static void SetUpTestSuite() {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("sound_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "hum.wav", 3000);
    writeWav(dir / "buzz.wav", 3000);
    eng::Assets& assets = eng::Assets::instance();
    // The asset store is shared by the process, so what other suites left in it goes first; then
    // the root is set, which the catalogue's file names are relative to.
    assets.reset();
    assets.setRoot(dir.string());
    eng::registerAudioTypes();
    registerSupportTypes();
    assets.loadCatalogueText(R"({"audio": {"hum": {"file": "hum.wav"},
                                           "buzz": {"file": "buzz.wav"}}})");
  }

  static SoundManager::Clip clip(const char* name) {
    return eng::Assets::instance().get<eng::AudioClip>(name);
  }

  void SetUp() override { SoundManager::counter = 0; }

  // A scene's service with `rewards` particle effects that stay quiet until played.
  SoundManager& buildService(int rewards = SoundManager::kRewards) {
    eng::Runtime::BuildScope scope(rt);  // fields are set before the components wake
    auto& o = rt.createObject("sound");
    auto& sm = o.addComponent<SoundManager>();
    sm.effectSource = &o.addComponent<eng::AudioSource>();
    sm.effectSource2 = &o.addComponent<eng::AudioSource>();
    sm.loopSource = &o.addComponent<eng::AudioSource>();
    for (int i = 0; i < rewards; ++i) {
      auto& effect = rt.createObject("reward").addComponent<eng::ParticleEffect>();
      effect.playOnAwake = false;
      sm.TaskParticles.push_back(&effect);
    }
    // Null entries keep the lists at full length with nothing to play, so an index inside them is
    // valid and only one past the end is logged as missing.
    sm.TaskSound.assign(static_cast<size_t>(rewards), nullptr);
    sm.GreetSound.assign(static_cast<size_t>(rewards), nullptr);
    return sm;
  }

  // Index of every reward effect that plays, then stops them all.
  static std::vector<int> playingAndStop(SoundManager& sm) {
    std::vector<int> playing;
    for (size_t i = 0; i < sm.TaskParticles.size(); ++i)
      if (sm.TaskParticles[i]->isPlaying()) {
        playing.push_back(static_cast<int>(i));
        sm.TaskParticles[i]->stop();
      }
    return playing;
  }

  eng::LogCapture log;
  eng::Runtime rt;
};

TEST_F(Sound, RewardIndexRunsOnAcrossScenesWhicheverOperationAsks) {
  rt.setBuildList({"a", "b"});
  // Each load builds a new service, so the index can run on only through the static counter.
  rt.setSceneLoader([this](eng::Runtime&, const std::string&) {
    buildService();
    return true;
  });
  ASSERT_TRUE(rt.loadSceneNow(0));
  std::vector<int> used;
  for (int reward = 0; reward < 6; ++reward) {
    // The scene changes between the third and the fourth reward, and the load is carried out by
    // the frame that follows.
    if (reward == 3) {
      rt.loadScene(1);
      rt.frame(kFrame);
    }
    SoundManager& sm = *SoundManager::instance;
    if (reward % 2 == 0)
      sm.PLayParticleAndSOund();
    else
      sm.PlayParticlesAndTaskSOundOnly();
    auto playing = playingAndStop(sm);
    ASSERT_EQ(playing.size(), 1u) << reward;
    used.push_back(playing[0]);
  }
  // The counter moves on before it is used, so the first reward is 1 and not 0; after 4 it wraps
  // to 0.
  EXPECT_EQ(used, (std::vector<int>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(rt.activeScene().name, "b");
}

TEST_F(Sound, FinalTaskPlaysTheLastEffectAndTheCurrentRewardWithoutAdvancing) {
  SoundManager& sm = buildService();
  sm.FinalTaskP();
  EXPECT_EQ(playingAndStop(sm), (std::vector<int>{0, 4}));
  EXPECT_EQ(SoundManager::counter, 0);

  sm.PlayParticlesAndTaskSOundOnly();
  playingAndStop(sm);
  sm.FinalTaskP();
  EXPECT_EQ(playingAndStop(sm), (std::vector<int>{1, 4}));
  EXPECT_EQ(SoundManager::counter, 1);

  // The current reward is now the last effect itself, so one effect plays instead of two.
  SoundManager::counter = 4;
  sm.FinalTaskP();
  EXPECT_EQ(playingAndStop(sm), (std::vector<int>{4}));
}

TEST_F(Sound, ShortListsAndMissingSourcesLogAndSkipOnlyThatStep) {
  // Two entries make 0 and 1 the valid indices, and the counter at 1 moves on to 2, just past the
  // end.
  SoundManager& sm = buildService(2);
  sm.effectSource = nullptr;
  sm.loopSource = nullptr;
  SoundManager::counter = 1;
  sm.PLayParticleAndSOund();  // index 2: no effect, no task sound, no greeting
  EXPECT_TRUE(log.contains("TaskParticles has no entry 2"));
  EXPECT_TRUE(log.contains("TaskSound has no entry 2"));
  EXPECT_TRUE(log.contains("GreetSound has no entry 2"));
  sm.PlayParticlesAndTaskSOundOnly();  // index 3: the same
  // The last effect is the list's own end, index 1 here and not a fixed 4; the counter, now at 3,
  // names no entry and adds nothing.
  sm.FinalTaskP();                     // the last effect still plays
  EXPECT_EQ(playingAndStop(sm), (std::vector<int>{1}));
  sm.PlayEffect(clip("hum"));
  sm.PlayLoop(clip("hum"));
  EXPECT_TRUE(log.contains("effectSource is missing"));
  EXPECT_TRUE(log.contains("loopSource is missing"));
}

TEST_F(Sound, LoopChannelKeepsSwitchesStopsAndClears) {
  SoundManager& sm = buildService();
  sm.loopSource->loop = true;
  const auto hum = clip("hum"), buzz = clip("buzz");
  ASSERT_TRUE(hum && buzz);
  sm.PlayLoop(hum);
  sm.PlayLoop(hum);
  EXPECT_EQ(sm.loopSource->clip, hum);
  EXPECT_TRUE(sm.loopSource->isPlaying());
  sm.PlayLoop(buzz);
  EXPECT_EQ(sm.loopSource->clip, buzz);
  EXPECT_TRUE(sm.loopSource->isPlaying());

  // This stop keeps the clip on the source, unlike StopLoop below, which clears it.
  sm.StopLoopForCurrent();
  EXPECT_FALSE(sm.loopSource->isPlaying());
  EXPECT_EQ(sm.loopSource->clip, buzz);
  // The clip is the same but silent, so PlayLoop must look at whether it is playing too; comparing
  // clips alone would leave it stopped.
  sm.PlayLoop(buzz);
  EXPECT_TRUE(sm.loopSource->isPlaying());

  sm.StopLoop();
  EXPECT_FALSE(sm.loopSource->isPlaying());
  EXPECT_EQ(sm.loopSource->clip, nullptr);
}

TEST_F(Sound, EachSceneServiceReplacesTheLastAndLeavesNothingBehind) {
  rt.setBuildList({"a", "b", "silent"});
  std::vector<SoundManager*> made;
  rt.setSceneLoader([&](eng::Runtime&, const std::string& file) {
    // Earlier entries point to services that went with their scenes, so only the newest is
    // compared, and by address alone.
    if (file != "silent") made.push_back(&buildService());
    return true;
  });
  ASSERT_TRUE(rt.loadSceneNow(0));
  EXPECT_EQ(SoundManager::instance, made.back());
  rt.loadScene(1);
  rt.frame(kFrame);
  EXPECT_EQ(SoundManager::instance, made.back());
  rt.loadScene(2);
  rt.frame(kFrame);
  // The last scene makes no service, so the old one must have cleared the static pointer as it
  // went, or callers would reach a destroyed object.
  EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(Sound, SceneFilesMustGiveTheListsTheirMinimumLength) {
  const char* scene = R"({"objects": [{"id": "s", "components": [{"type": "SoundManager",
      "TaskSound": [null, null, null, null]}]}]})";
  // Four nulls are still one entry short of the five rewards. The whole load is refused with the
  // field and both counts in the log, and no half-built service is left registered.
  EXPECT_FALSE(eng::loadSceneText(rt, scene, "scenes/short.json"));
  EXPECT_TRUE(log.contains("TaskSound"));
  EXPECT_TRUE(log.contains("needs at least 5 entries, has 4"));
  EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST_F(Sound, TheMusicObjectIsMadeOnceAndPlaysOnThroughReentry) {
  rt.setBuildList({"menu", "selection"});
  // The menu makes a music object on every visit, as a real scene file would, so the later ones
  // have to give way to the first.
  rt.setSceneLoader([](eng::Runtime& r, const std::string& file) {
    if (file != "menu") return true;
    auto& o = r.createObject("music");
    auto& source = o.addComponent<eng::AudioSource>();
    source.clip = clip("hum");
    source.loop = true;
    source.playOnAwake = true;
    o.addComponent<BgSoundController>();
    return true;
  });
  ASSERT_TRUE(rt.loadSceneNow(0));
  BgSoundController* music = BgSoundController::Instance();
  ASSERT_NE(music, nullptr);
  auto* source = music->getComponent<eng::AudioSource>();
  ASSERT_TRUE(source->isPlaying());
  // Goes back to the menu twice, which makes two more music objects. `source` is read again
  // afterwards, which works only because the first object outlives the loads.
  for (int scene : {1, 0, 1, 0}) {
    rt.loadScene(scene);
    rt.frame(kFrame);
    rt.frame(kFrame);
  }
  int count = 0;
  for (eng::GameObject* o : rt.objects()) count += o->name == "music";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(BgSoundController::Instance(), music);
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
