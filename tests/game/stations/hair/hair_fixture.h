#pragma once
// A salon built in code: a main camera (96 pixels a unit on a 540 x 960 screen, world (0, 0) in
// the middle), the scene's sound service with six silent tool loops, and a mouse that the tests
// press, drag and release in world units. Frames are 0.1 s, so one frame of growing is 0.055.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/state/game_manager.h"
#include "game/stations/hair/movement_of_hair.h"
#include "game/support/sound_manager.h"

using namespace salon;

namespace hair_test {

constexpr float kFrame = 0.1f;
constexpr float kStep = MovementOFHair::kGrowRate * kFrame;

/// A sprite of `w` x `h` world units hanging from the middle of its top edge (a strand).
inline std::shared_ptr<eng::Sprite> hanging(float w, float h, const std::string& name = "") {
  auto s = eng::Sprite::fromTexture(
      std::make_shared<eng::Texture>(static_cast<int>(w * 100), static_cast<int>(h * 100)), 100.0f,
      {0.5f, 1.0f});
  s->name = name;
  return s;
}

inline void expectAt(glm::vec3 got, glm::vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-5f);
  EXPECT_NEAR(got.y, want.y, 1e-5f);
  EXPECT_EQ(got.z, 0.0f);
}

struct HairFixture : ::testing::Test {
  eng::LogCapture log;
  eng::Runtime rt;
  SoundManager* sound = nullptr;
  eng::AudioSource* loop = nullptr;

  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameManager::Instance() = GameManager{};
    SoundManager::counter = 0;
    eng::Runtime::BuildScope scope(rt);
    auto& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cam.addComponent<eng::Camera>();
    auto& service = rt.createObject("sound");
    sound = &service.addComponent<SoundManager>();
    sound->effectSource = &service.addComponent<eng::AudioSource>();
    loop = sound->loopSource = &service.addComponent<eng::AudioSource>();
    for (int i = 0; i < 6; ++i)
      sound->LoopSound.push_back(
          std::make_shared<eng::AudioClip>("loop" + std::to_string(i), nullptr));
    sound->SingleSound.push_back(std::make_shared<eng::AudioClip>("click", nullptr));
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  /// A strand with its root at `root`, 1 x 3 units at scale 1, whose MovementOFHair `setup`
  /// fills before the strand wakes.
  MovementOFHair& strand(glm::vec3 root, const std::function<void(MovementOFHair&)>& setup = {}) {
    eng::Runtime::BuildScope scope(rt);
    auto& o = rt.createObject("strand");
    o.transform().localPosition = root;
    o.addComponent<eng::SpriteRenderer>().sprite = hanging(1.0f, 3.0f, "own");
    auto& m = o.addComponent<MovementOFHair>();
    if (setup) setup(m);
    return m;
  }

  static void mouse(Uint32 type, glm::vec2 world) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(std::lround(270.0f + world.x * 96.0f));
    e.motion.y = e.button.y = static_cast<int>(std::lround(480.0f - world.y * 96.0f));
    if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
  // World points on the pixel grid, so that what the strands see is exactly what we meant.
  static glm::vec2 grid(glm::vec2 world) { return glm::round(world * 96.0f) / 96.0f; }

  void frame(float dt = kFrame) { rt.frame(dt); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void press(glm::vec2 world) {
    mouse(SDL_MOUSEBUTTONDOWN, finger = world);
    frame();
  }
  void drag(glm::vec2 world) {
    mouse(SDL_MOUSEMOTION, finger = world);
    frame();
  }
  void release() {
    mouse(SDL_MOUSEBUTTONUP, finger);
    frame();
  }
  glm::vec2 finger{0.0f};

  /// The loop clip handed over since the last call ("" for none).
  std::string handedLoop() {
    std::string name = loop->clip ? loop->clip->name() : "";
    loop->clip = nullptr;
    return name;
  }
};

}  // namespace hair_test
