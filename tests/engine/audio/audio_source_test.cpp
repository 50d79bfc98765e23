/*
 * Plays sounds through SDL_mixer and checks AudioSource and Audio from the outside, using WAV
 * files written to a temporary folder when a suite starts. AudioAssets lists those files in the
 * shared Assets catalogue; AudioFixture adds a runtime with one source and two loaded clips. The
 * tests then read the outcome from isPlaying, from SDL_mixer's count of busy channels or from
 * captured log lines. Audio, Assets and Preferences are process-wide instances, so pause, mute and
 * device state outlive the test that set them.
 */
#include "engine/audio/audio_source.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_types.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A 16-bit mono 44100 Hz sine of `ms` milliseconds.
void writeWav(const fs::path& path, int ms) {
  // Whole-number arithmetic: 40 ms gives 44100 * 40 / 1000 = 1764 samples, 400 ms gives 17640.
  const auto samples = static_cast<std::uint32_t>(44100 * ms / 1000);
  std::ofstream out(path, std::ios::binary);
  // Copies the value's bytes in host order. WAV fields are little-endian, so the files come out
  // right on a little-endian host.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 header bytes plus two bytes per sample, so
  // 3564 for the 40 ms clip.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  // The format chunk in file order: chunk size, PCM, one channel, sample rate, bytes per second,
  // bytes per sample frame, bits per sample. The comma operator runs the writes left to right,
  // which keeps that order.
  u32(16), u16(1), u16(1), u32(44100), u32(44100 * 2), u16(2), u16(16);
  out << "data";
  u32(samples * 2);
  // A step of 0.06 radians per sample is about 421 Hz. The value passes through a signed 16-bit
  // integer first, so negative halves of the wave keep their two's complement bits.
  for (std::uint32_t i = 0; i < samples; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
}

// The dummy driver consumes sound in real time, so ends are waited for, with a generous limit.
template <class Pred>
bool within(std::chrono::milliseconds limit, Pred pred) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the clock, so one that holds already succeeds at once, and it
  // is tested again after the last sleep before giving up.
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

// The clips, the catalogue and a preference folder of this process.
struct AudioAssets : ::testing::Test {
  // gtest runs this once for the AudioAssets suite and once for AudioFixture, which inherits it,
  // so everything here has to work a second time in the same process.
  static void SetUpTestSuite() {
    // One folder per process: ctest runs these tests side by side.
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("audio_source_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "blip.wav", 40);
    writeWav(dir / "tone.wav", 400);
    std::ofstream(dir / "broken.wav") << "RIFF but not really";
    // A folder with a sound's name: the path exists, yet there is no file to read.
    fs::create_directories(dir / "folder.wav");
    // Keeps the mute setting that these tests store out of the user's own preferences.
    Preferences::setFolder((dir / "prefs").string());
    Assets& assets = Assets::instance();
    // The second suite of a process finds the catalogue filled by the first, so it is reset before
    // being loaded again.
    assets.reset();
    assets.setRoot(dir.string());
    registerAudioTypes();
    assets.loadCatalogueText(R"({"audio": {"blip": {"file": "blip.wav"},
                                           "tone": {"file": "tone.wav"},
                                           "broken": {"file": "broken.wav"},
                                           "missing": {"file": "missing.wav"},
                                           "folder": {"file": "folder.wav"},
                                           "nameless": {}}})");
  }
};

struct AudioFixture : AudioAssets {
  // Pause belongs to the shared Audio, not to the fixture, and would otherwise carry over into the
  // next test.
  void TearDown() override { Audio::instance().setPaused(false); }

  // Members are initialised in this order: the object needs the runtime, and the source needs the
  // object.
  Runtime rt;
  GameObject& object = rt.createObject("speaker");
  AudioSource& source = object.addComponent<AudioSource>();
  std::shared_ptr<AudioClip> blip = Assets::instance().get<AudioClip>("blip");
  std::shared_ptr<AudioClip> tone = Assets::instance().get<AudioClip>("tone");
};

// With a device open, as without one, each broken sound is one line that says what is wrong,
// and later requests are none without another.
TEST_F(AudioFixture, ClipsLoadFromTheCatalogueAndBadOnesAreReportedOnceAsWhatTheyAre) {
  // Without a device a clip loads silent with length 0, so the length check below needs an open
  // one.
  ASSERT_TRUE(Audio::instance().available());
  ASSERT_TRUE(blip);
  EXPECT_NEAR(blip->length(), 0.04f, 0.002f);
  const std::string root = Assets::instance().root() + "/";
  // The expected text for "broken" stops after the colon because the decoder's own words follow
  // it.
  const std::pair<const char*, std::string> cases[] = {
      {"broken", "cannot decode \"" + root + "broken.wav\": "},
      {"missing", "missing \"" + root + "missing.wav\""},
      {"folder", "unreadable \"" + root + "folder.wav\": not a file"},
      {"nameless", "the entry has no \"file\""}};
  for (const auto& [name, why] : cases) {
    SCOPED_TRACE(name);
    // A fresh capture for each name, so the count of one below covers both requests for that clip
    // and nothing else.
    LogCapture log;
    EXPECT_EQ(Assets::instance().get<AudioClip>(name), nullptr);
    EXPECT_EQ(Assets::instance().get<AudioClip>(name), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = std::string("assets: audio:") + name + ": " + why;
    // Compares only as many characters as the expected text has, which leaves the decoder's
    // wording free.
    EXPECT_EQ(log.lines()[0].text.substr(0, line.size()), line);
  }
}

TEST_F(AudioFixture, AShortClipEndsAndALoopKeepsRunningUntilStopped) {
  source.clip = blip;
  source.play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(within(2000ms, [&] { return !source.isPlaying(); }));

  source.loop = true;
  source.play();
  std::this_thread::sleep_for(200ms);  // five lengths of the clip
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, OneShotsMixWithEachOtherAndWithTheClip) {
  source.clip = tone;
  source.play();
  source.playOneShot(tone);
  source.playOneShot(tone);
  source.playOneShot(blip);
  // One channel for the clip and three for the one-shots; -1 asks about all channels. The blip
  // lasts only 40 ms, so the count is read straight away.
  EXPECT_EQ(Mix_Playing(-1), 4);
  EXPECT_TRUE(source.isPlaying());  // the one-shots took other channels
  source.stop();
  // stop() silences the one-shots along with the clip.
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioFixture, APileUpOfOneShotsStopsAtTheChannelLimitWithOneLogLine) {
  LogCapture log;
  source.clip = tone;
  source.play();
  // With the clip already on a channel, 3N more requests meet a limit of N, so 2N + 1 are refused.
  // The 400 ms tone keeps the early ones busy while the loop runs.
  for (int i = 0; i < 3 * Audio::kMaxChannels; ++i) source.playOneShot(tone);
  EXPECT_EQ(Mix_Playing(-1), Audio::kMaxChannels);
  EXPECT_EQ(log.count("audio: all channels busy"), 1);
  // A full set of channels does not take the clip's own channel away.
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioFixture, SettingTheSameClipKeepsItPlayingAndAnotherStopsIt) {
  // Looping rules out the clip simply running out, so a stop below can only come from setClip.
  source.loop = true;
  source.setClip(tone);
  source.play();
  source.setClip(tone);
  EXPECT_TRUE(source.isPlaying());
  source.setClip(blip);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioFixture, PlayOnAwakeStartsOnCreationAndDisablingOrDestroyingStops) {
  GameObject* built = nullptr;
  {
    Runtime::BuildScope scope(rt);  // as a scene load does: fields first, then creation
    built = &rt.createObject("music");
    auto& s = built->addComponent<AudioSource>();
    s.clip = tone;
    s.loop = true;
    s.playOnAwake = true;
  }
  GameObject& music = *built;
  auto& s = *music.getComponent<AudioSource>();
  EXPECT_TRUE(s.isPlaying());
  // Adds a one-shot so that the next check covers both kinds of sound.
  s.playOneShot(blip);
  music.SetActive(false);
  EXPECT_EQ(Mix_Playing(-1), 0);
  music.SetActive(true);
  // Activating the object again starts a playOnAwake clip again.
  EXPECT_TRUE(s.isPlaying());
  rt.destroy(music);
  // destroy() takes effect at the end of a frame, so one has to run before the channel count is
  // read.
  rt.frame(1.0f / 60.0f);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioFixture, ASceneFileSetsTheClipAndStartsTheMusic) {
  ASSERT_TRUE(loadSceneText(rt, R"({"objects": [{"id": "music", "components": [
    {"type": "AudioSource", "clip": "audio:tone", "loop": true, "volume": 0.4,
     "playOnAwake": true}]}]})",
                            "scenes/fixture.json"));
  auto* music = rt.find("music")->getComponent<AudioSource>();
  // The scene's "audio:tone" resolves to the very clip the fixture holds, not to a second load of
  // the file.
  EXPECT_EQ(music->clip, tone);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioFixture, PausedSoundsHoldTheirPlaceAndResume) {
  source.clip = blip;
  Audio::instance().setPaused(true);
  source.play();
  // Almost four lengths of the 40 ms clip: it would have ended by now if pausing did not hold it.
  std::this_thread::sleep_for(150ms);
  EXPECT_TRUE(source.isPlaying());
  Audio::instance().setPaused(false);
  EXPECT_TRUE(within(2000ms, [&] { return !source.isPlaying(); }));
}

TEST_F(AudioFixture, DisabledSourceRefusesToPlayAndNullOneShotIsLogged) {
  LogCapture log;
  source.setEnabled(false);
  source.clip = tone;
  source.play();
  EXPECT_FALSE(source.isPlaying());
  // Enabled again, so that the null clip is the only reason left for the next call to play
  // nothing.
  source.setEnabled(true);
  source.playOneShot(nullptr);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_TRUE(log.contains("play: the audio source is disabled"));
  EXPECT_TRUE(log.contains("playOneShot: no clip"));
}

TEST_F(AudioAssets, MuteToggleIsRememberedInThePreferences) {
  Audio& audio = Audio::instance();
  // The starting state is read, not assumed, because another test in the process may have left
  // mute either way.
  const bool before = audio.muted();
  audio.toggleMute();
  EXPECT_EQ(audio.muted(), !before);
  Preferences::instance().reload();
  // The flag is stored as a number: starting unmuted, one toggle must leave 1.
  EXPECT_EQ(Preferences::instance().getFloat("Muted"), before ? 0.0f : 1.0f);
  audio.close();
  audio.open();  // the next launch
  EXPECT_EQ(audio.muted(), !before);
  // Puts mute back as it was found.
  audio.toggleMute();
}

TEST_F(AudioAssets, MKeyTogglesMuteAndLosingFocusPausesSound) {
  Runtime rt;
  Input::install(rt);
  Audio& audio = Audio::instance();
  const bool before = audio.muted();
  // SDL_PushEvent copies the event into its queue, so the same struct can be altered and pushed
  // again.
  auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_m;
  push(key);
  key.key.repeat = 1;  // a held key toggles once
  push(key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  rt.frame(1.0f / 60.0f);
  // If the repeat counted too, the two toggles would cancel out and mute would be back at its
  // first value.
  EXPECT_EQ(audio.muted(), !before);
  EXPECT_TRUE(audio.paused());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(focus);
  rt.frame(1.0f / 60.0f);
  EXPECT_FALSE(audio.paused());
}

TEST_F(AudioAssets, WithoutADeviceEverythingRunsSilentWithOneLogLine) {
  Audio& audio = Audio::instance();
  // SDL picks its driver when audio is opened, so the device must be closed for the changed
  // variable to matter.
  audio.close();
  ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  {
    LogCapture log;
    Runtime rt;
    auto& source = rt.createObject("speaker").addComponent<AudioSource>();
    source.clip = Assets::instance().get<AudioClip>("tone");
    ASSERT_TRUE(source.clip);  // the file exists: a silent clip
    EXPECT_EQ(source.clip->length(), 0.0f);
    source.play();
    source.playOneShot(source.clip);
    // Two toggles leave mute unchanged and show that toggling works without a device.
    audio.toggleMute();
    audio.toggleMute();
    EXPECT_FALSE(source.isPlaying());
    // One line covers the load, both play calls and the toggles together.
    EXPECT_EQ(log.count("audio: no device"), 1);
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Reopens under the dummy driver so that later tests in the process have a device.
  audio.close();
  EXPECT_TRUE(audio.open());
}

}  // namespace
}  // namespace eng
