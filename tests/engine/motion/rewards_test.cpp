// The five reward effects as the game's prefabs write them, around a character, drawn headless.
// Set SALON_SHOT_DIR to keep a screenshot of each at its peak.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/motion/motion_types.h"
#include "engine/motion/particle_effect.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Sets up a whole headless scene for each test: software renderer, asset catalogue, registered
// types, then the reward scene. The order matters, since the scene file refers to types and assets
// that must be known before it is read.
class Rewards : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderOptions o;
    o.headless = true;
    o.software = true;
    rs = std::make_unique<RenderSystem>(o);
    ASSERT_TRUE(rs->ok());
    rs->install(rt);
    Assets& a = Assets::instance();
    // Assets is one instance shared by the whole process, so it is cleared before use and again in
    // TearDown to keep tests apart.
    a.reset();
    a.setRoot(SALON_ASSETS);
    ASSERT_TRUE(a.loadCatalogue(std::string(SALON_ASSETS) + "/catalogue.json"));
    registerRenderTypes();
    registerRenderAssets();
    registerMotionTypes();
    ASSERT_TRUE(loadSceneFile(rt, std::string(MOTION_FIXTURES) + "/rewards.json"));
  }
  void TearDown() override {
    // The render system goes first, while the runtime it was installed on still exists.
    rs.reset();
    Assets::instance().reset();
  }
  void frames(float seconds) {
    // Runs whole frames until `seconds` is covered, so the time passed can exceed it by a fraction
    // of a frame.
    for (float t = 0.0f; t < seconds; t += kFrame) rt.frame(kFrame);
  }
  void shot(const std::string& name) {
    const char* keep = std::getenv("SALON_SHOT_DIR");
    const auto file =
        (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;
    EXPECT_TRUE(rs->saveScreenshot(file.string()));
    // Saving is checked either way; without the variable the picture goes to the temp directory
    // and is removed again.
    if (!keep) std::filesystem::remove(file);
  }

  Runtime rt;
  std::unique_ptr<RenderSystem> rs;
};

// A reward is seen for 1.5 to 2.5 s: long enough for a child to take it in, over by the next step.
TEST_F(Rewards, EachEffectWaitsForItsCueBurstsAboveTheCharacterAndLastsTwoSeconds) {
  frames(0.5f);
  for (const char* name : {"Stars", "Hearts", "Confetti", "Bubbles", "Sparkles"}) {
    SCOPED_TRACE(name);
    GameObject* object = rt.find(std::string(name) + "Reward");
    ASSERT_TRUE(object);
    auto* effect = object->getComponent<ParticleEffect>();
    ASSERT_TRUE(effect);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->particles().empty());
    EXPECT_GT(effect->sortingOrder,
              rt.find("hair_front")->getComponent<SpriteRenderer>()->sortingOrder);

    effect->play();
    frames(0.3f);
    EXPECT_GE(effect->particles().size(), 10u);
    shot(std::string("reward_") + name + ".png");
    frames(1.2f);
    EXPECT_FALSE(effect->particles().empty()) << "still there at 1.5 s";
    frames(1.0f);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(effect->particles().empty()) << "gone by 2.5 s";
  }
}

}  // namespace
}  // namespace eng
