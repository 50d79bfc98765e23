// The hair salon as the game loads it (scenes/hair_salon.json with the built assets), played
// with mouse events through the real input, UI and scene: tool buttons pressed, the hair rubbed,
// rinsed, cut and oiled. The last screenshot lands in the test's build folder (salon.png).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <string>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/motion/particle_effect.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/game_manager.h"
#include "game/stations/hair/movement_of_hair.h"
#include "tests/engine/platform/temp_folder.h"

using namespace salon;

namespace {

constexpr float kFrame = 1.0f / 30.0f;
// A small 9:16 screen keeps the software renderer quick: a quarter of a UI unit a pixel, the
// tool row 36 pixels above the bottom edge.
constexpr int kWidth = 270, kHeight = 480;
constexpr float kRowY = kHeight - 145.0f * 0.25f;
// Window x of a tool button, counted from the left: slot 0 is at 135 - 115.75 = 19.25 and slot 6
// at about 250.7.
float slot(int i) {
  return kWidth / 2.0f + (-463.0f + static_cast<float>(i) * 154.3f) * 0.25f;
}
// The order matters: a value is passed to slot() as the button's place in the row.
enum Tool { Soap, Shower, Dryer, Comb, Scissors, Oil, Colour };

class Salon : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Preferences::setFolder(prefs.path());  // a folder each: the cases run at once
    eng::Screen::setSize(kWidth, kHeight);
    eng::RenderOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.headless = o.software = true;
    render = std::make_unique<eng::RenderSystem>(o);
    ASSERT_TRUE(render->ok());
    render->install(rt);
    eng::Input::install(rt);
    eng::Input::setWindowId(render->windowId());
    // Events left in SDL's queue, such as those from creating the window, would otherwise reach
    // the first frame as input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(app::useAssetFolder(SALON_ASSETS));
    app::registerAllTypes();
    GameManager::Instance() = GameManager{};
    // Set before the scene is loaded, because the controller reads it in its first frame to pick
    // the character.
    GameManager::Instance().Environment = 1;  // rosa
    ASSERT_TRUE(eng::loadSceneFile(rt, std::string(SALON_SCENES) + "/hair_salon.json"));
    frames(2);
  }
  void TearDown() override {
    render.reset();
    // The assets live in a shared instance, so they are dropped here to keep one case from passing
    // them on to the next.
    eng::Assets::instance().reset();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  static void mouse(Uint32 type, glm::vec2 window) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(std::lround(window.x));
    e.motion.y = e.button.y = static_cast<int>(std::lround(window.y));
    if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
  static glm::vec2 window(glm::vec2 world) {
    const glm::vec3 s = eng::Camera::main()->worldToScreenPoint({world, 0.0f});
    return {s.x, kHeight - s.y};
  }
  void tap(int slotIndex) {
    mouse(SDL_MOUSEBUTTONDOWN, {slot(slotIndex), kRowY});
    frames(1);
    mouse(SDL_MOUSEBUTTONUP, {slot(slotIndex), kRowY});
    frames(20);
  }
  /// Presses at `from`, moves to `to` over `steps` frames and holds there for `hold` frames.
  void rub(glm::vec2 from, glm::vec2 to, int steps, int hold = 0) {
    mouse(SDL_MOUSEBUTTONDOWN, window(from));
    frames(1);
    for (int i = 1; i <= steps + hold; ++i) {
      const float t = static_cast<float>(std::min(i, steps)) / static_cast<float>(steps);
      mouse(SDL_MOUSEMOTION, window(from + (to - from) * t));
      frames(1);
    }
  }
  void lift() {
    mouse(SDL_MOUSEBUTTONUP, finger());
    frames(1);
  }
  static glm::vec2 finger() {
    const glm::vec2 p = eng::Input::pointerPosition();
    return {p.x, kHeight - p.y};
  }

  eng::GameObject& named(const std::string& path) {
    for (eng::GameObject* o : rt.objects())
      if (o->name == path) return *o;
    ADD_FAILURE() << "no " << path;
    // The failure is already recorded; some object is returned so that the caller has a valid
    // reference to go on with.
    return *rt.objects().front();
  }
  /// How many of the active objects named `prefix` and a number show their sprite.
  int shown(const std::string& prefix) {
    int n = 0;
    for (eng::GameObject* o : rt.objects()) {
      const std::string& name = o->name;
      // The character after the prefix must be a digit, so "Bubble3" counts but a parent named
      // "Bubbles" would not. The length check comes first because it guards that index.
      if (name.size() > prefix.size() && name.rfind(prefix, 0) == 0 &&
          std::isdigit(static_cast<unsigned char>(name[prefix.size()])) && o->activeInHierarchy())
        n += o->getComponent<eng::SpriteRenderer>()->enabled();
    }
    return n;
  }
  // The y scales of the active strands, in the order of the runtime's objects, so that two lists
  // from the same scene can be compared index by index.
  std::vector<float> lengths() {
    std::vector<float> out;
    for (auto* o : rt.objects())
      if (o->activeInHierarchy() && o->getComponent<MovementOFHair>())
        out.push_back(o->transform().localScale.y);
    return out;
  }

  // Members are destroyed in reverse order, so the log capture and the preferences folder outlive
  // the runtime.
  eng::LogCapture log;
  TempFolder prefs;
  eng::Runtime rt;
  std::unique_ptr<eng::RenderSystem> render;
};

TEST_F(Salon, SoapShowerScissorsAndOilUnderAFinger) {
  EXPECT_TRUE(named("Rosa").activeSelf());
  EXPECT_FALSE(named("Lily").activeSelf());
  ASSERT_EQ(lengths().size(), 10u) << "only rosa's strands work";
  EXPECT_EQ(shown("SoapLayer"), 9);
  EXPECT_EQ(shown("Bubble"), 0);

  tap(Soap);
  EXPECT_NEAR(named("SoapBtn").transform().localPosition.y, 76.0f, 1e-3f);
  rub({-1.6f, 1.9f}, {-1.7f, -0.9f}, 20);
  lift();
  EXPECT_GE(shown("Bubble"), 3) << "bubbles where the finger rubbed the hair";
  EXPECT_EQ(shown("SoapLayer"), 9) << "the soap tool wipes nothing";

  tap(Shower);
  eng::GameObject& shower = named("ShowerHead");
  // Read before the rub moves the shower, since this is where it has to return.
  const glm::vec3 rest = shower.transform().position();
  rub({-1.72f, 2.0f}, {-1.95f, -0.2f}, 16);
  // Taken from the real pointer instead of the rub's end point, because mouse positions are
  // rounded to whole pixels and would miss that point by a fraction.
  const glm::vec3 held =
      eng::Camera::main()->screenToWorldPoint({eng::Input::pointerPosition(), 0.0f});
  EXPECT_NEAR(shower.transform().position().x, held.x, 1e-4f) << "the shower follows";
  EXPECT_NEAR(shower.transform().position().y, held.y, 1e-4f);
  lift();
  // With the frame in lift() this makes 0.3 s, longer than the glide home takes.
  frames(8);
  EXPECT_EQ(shower.transform().position(), rest) << "and glides home";
  EXPECT_LE(shown("SoapLayer"), 6) << "soap rinsed off the left side";

  tap(Scissors);
  // Taken once the tool is chosen, so that any difference comes from the rub.
  const std::vector<float> before = lengths();
  rub({-1.7f, 0.5f}, {1.7f, 0.5f}, 30, 30);
  lift();
  const std::vector<float> cut = lengths();
  for (size_t i = 0; i < cut.size(); ++i) EXPECT_LT(cut[i], before[i]) << "strand " << i;

  tap(Oil);
  rub({-1.7f, 1.6f}, {1.7f, 1.6f}, 30);  // over the upper strands
  lift();
  rub({1.7f, 0.6f}, {-1.7f, 0.6f}, 30);  // and the lower ones
  lift();
  const std::vector<float> oiled = lengths();
  // Compared with the cut lengths, not the original ones: oil has to make each strand grow, not
  // restore it fully.
  for (size_t i = 0; i < oiled.size(); ++i) EXPECT_GT(oiled[i], cut[i]) << "strand " << i;
  // The controller reports a missing component or list entry with these words, so finding them
  // would mean the scene file is wired up incompletely.
  EXPECT_FALSE(log.contains("has no"));
  EXPECT_TRUE(render->saveScreenshot(std::string(HAIR_SHOT_DIR) + "/salon.png"));
}

}  // namespace

// A child who waits is shown the next tool; one who touches her hair before choosing a tool gets
// an answer; the arrow on comes once every tool has worked on the hair.
TEST_F(Salon, TheHandLeadsFromToolToToolAndTheArrowComesOnceEveryToolHasWorked) {
  eng::GameObject& hand = named("ToolHint");
  eng::GameObject& onHair = named("HairHint");
  eng::GameObject& next = named("Next");
  auto handOn = [&] {
    return hand.activeInHierarchy() ? hand.transform().parent()->gameObject().name
                                    : std::string("nothing");
  };
  EXPECT_FALSE(next.activeSelf()) << "not from the first second";
  frames(30);  // a second
  EXPECT_EQ(handOn(), "SoapBtn");

  rub({-1.6f, 1.9f}, {-1.6f, 1.9f}, 1);  // a finger on her hair, no tool yet
  EXPECT_TRUE(named("FingerAnswer").getComponent<eng::ParticleEffect>()->isPlaying());
  EXPECT_EQ(handOn(), "nothing") << "the hand keeps out of the way of a finger";
  bool wiggled = false;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    for (eng::GameObject* o : rt.objects())
      if (o->activeInHierarchy() && o->getComponent<MovementOFHair>())
        wiggled |= std::abs(o->transform().eulerAngles().z) > 1.0f &&
                   std::abs(o->transform().eulerAngles().z) < 359.0f;
  }
  EXPECT_TRUE(wiggled);
  lift();
  EXPECT_EQ(handOn(), "SoapBtn") << "at once, without the wait";
  frames(30);
  for (auto* o : rt.objects()) {
    if (!o->activeInHierarchy() || !o->getComponent<MovementOFHair>()) continue;
    EXPECT_NEAR(std::remainder(o->transform().eulerAngles().z, 360.0f), 0.0f, 1e-3f)
        << "each strand lies as before";
  }

  const char* buttons[] = {"SoapBtn", "ShowerBtn", "DryerBtn", "CombBtn", "ScissorsBtn", "OilBtn"};
  for (int t = Soap; t <= Oil; ++t) {
    SCOPED_TRACE(buttons[t]);
    tap(t);
    frames(150);  // chosen, not used yet: the hand goes to her hair
    EXPECT_TRUE(onHair.activeSelf());
    EXPECT_EQ(handOn(), "nothing");
    rub({-1.6f, 1.9f}, {-1.7f, 1.0f}, 12);
    lift();
    EXPECT_FALSE(onHair.activeSelf());
    frames(155);
    EXPECT_EQ(handOn(), t == Oil ? "ColourBtn" : buttons[t + 1]);
    EXPECT_FALSE(next.activeSelf());
  }
  tap(Colour);  // the colours open in the row's place: the hand on the first of them
  frames(155);
  EXPECT_EQ(handOn(), "SwatchPink");
  tap(1);
  rub({-1.5f, 2.15f}, {-1.75f, 1.07f}, 12);
  lift();
  EXPECT_TRUE(next.activeSelf());
  EXPECT_TRUE(named("NextHint").activeInHierarchy());
  frames(155);
  EXPECT_EQ(handOn(), "nothing");
  EXPECT_FALSE(onHair.activeSelf());
}
