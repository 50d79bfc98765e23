// The face spa as the game loads it: scenes/face_spa.json with the built assets, played by
// pointer events through SDL's queue on a 540 x 960 screen, from the hairband to the button
// that leads on.

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/terynaam.h"
#include "game/tools/tool_drag.h"
#include "tests/engine/platform/temp_folder.h"

using namespace salon;

using eng::GameObject;

namespace {

constexpr int kFaceSpa = 4;
constexpr float kFrame = 1.0f / 60.0f;

class SpaScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(app::useAssetFolder(SALON_ASSETS_DIR));
    app::registerAllTypes();
  }

  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Preferences::setFolder(prefs.path());
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameManager::Instance() = GameManager{};
    GameManager::Instance().characterCounter = 1;
    rt.setSceneLoader(eng::loadSceneFile);
    rt.setBuildList(eng::readBuildList(std::string(SALON_SCENES_DIR) + "/build.json"));
    ASSERT_TRUE(rt.loadSceneNow(kFaceSpa));
    stage = MakeUpScene::instance;
    ASSERT_NE(stage, nullptr);
    mask = stage->GreenMaking->getComponent<salon::PelsinMasking>();
    shower = stage->Shower->getComponent<ToolDrag>();
    run(1.0f);  // the hairband slides in
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  void run(float seconds) {
    for (int n = static_cast<int>(seconds / kFrame + 0.5f); n > 0; --n) rt.frame(kFrame);
  }
  static glm::vec2 screenOf(glm::vec2 world) {
    return glm::vec2(eng::Camera::main()->worldToScreenPoint(glm::vec3(world, 0.0f)));
  }
  static void mouse(Uint32 type, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(screen.x);
    e.motion.y = e.button.y = static_cast<int>(960.0f - screen.y);
    if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
  void down(glm::vec2 world) {
    mouse(SDL_MOUSEBUTTONDOWN, screenOf(world));
    rt.frame(kFrame);
  }
  /// The held pointer along the world points, about 0.25 units a frame, or until `done`.
  void moveAlong(
      const std::vector<glm::vec2>& points,
      const std::function<bool()>& done = [] { return false; }) {
    for (size_t i = 1; i < points.size() && !done(); ++i) {
      const int n = std::max(1, static_cast<int>(glm::distance(points[i - 1], points[i]) / 0.25f));
      for (int k = 1; k <= n && !done(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(n);
        mouse(SDL_MOUSEMOTION, screenOf(glm::mix(points[i - 1], points[i], t)));
        rt.frame(kFrame);
      }
    }
  }
  void up() {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    rt.frame(kFrame);
  }
  void drag(glm::vec2 from, glm::vec2 to) {
    down(from);
    moveAlong({from, to});
    up();
  }
  void tapScreen(glm::vec2 screen) {
    mouse(SDL_MOUSEBUTTONDOWN, screen);
    rt.frame(kFrame);
    mouse(SDL_MOUSEBUTTONUP, screen);
    rt.frame(kFrame);
  }
  /// Back and forth over the face mask's box, every `gap` units, shifted by `offset`.
  static std::vector<glm::vec2> sweep(glm::vec2 offset, float gap) {
    std::vector<glm::vec2> points;
    int row = 0;
    for (float y = -0.45f; y <= 3.45f; y += gap, ++row) {
      const float a = row % 2 ? 2.1f : -2.1f;
      points.push_back(glm::vec2(a, y) + offset);
      points.push_back(glm::vec2(-a, y) + offset);
    }
    return points;
  }

  /// Alpha of the mask canvas's pixel under a world point.
  int maskAlphaAt(glm::vec2 world) const {
    const glm::vec3 local = mask->transform().inverseTransformPoint(glm::vec3(world, 0.0f));
    const int x = static_cast<int>((local.x + 0.5f) * static_cast<float>(mask->texWidth));
    const int y = static_cast<int>((local.y + 0.5f) * static_cast<float>(mask->texHeight));
    return mask->pixels[(static_cast<size_t>(y) * mask->texWidth + x) * 4 + 3];
  }
  static glm::vec2 at(const GameObject* o) { return glm::vec2(o->transform().position()); }
  static GameObject& named(const GameObject& parent, int child) {
    return parent.transform().child(child)->gameObject();
  }
  bool showerUsable() const {
    return shower->AllowToDrag && stage->Shower->getComponent<eng::Collider2D>()->enabled();
  }

  TempFolder prefs;  // one per test: ctest runs this file's tests side by side
  eng::LogCapture log;
  eng::Runtime rt;
  MakeUpScene* stage = nullptr;
  salon::PelsinMasking* mask = nullptr;
  ToolDrag* shower = nullptr;
};

::testing::AssertionResult near(glm::vec2 got, glm::vec2 want) {
  if (glm::distance(got, want) < 0.02f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ") is not near (" << want.x << ", " << want.y << ")";
}

}  // namespace

TEST_F(SpaScene, TheMaskImageIsOpaqueOverWellMoreThanHalfOfItsTexture) {
  // -1 needs the opaque pixels to outnumber the transparent ones by 1 % of all.
  const long pixels = static_cast<long>(mask->texWidth) * mask->texHeight;
  const long clear = salon::MaskRaster::countTransparent(mask->clearPixels);
  EXPECT_EQ(mask->texWidth, 512);
  EXPECT_GT(static_cast<double>(pixels - clear) / static_cast<double>(pixels), 0.65);
}

TEST_F(SpaScene, AChildPlaysItFromTheHairbandToTheButtonThatLeadsOn) {
  GameObject& rosa = *stage->CharacterCollection[1];
  EXPECT_TRUE(rosa.activeSelf());
  EXPECT_FALSE(stage->CharacterCollection[3]->activeSelf());
  EXPECT_TRUE(near(at(stage->Hairband), {0.0f, -5.3f}));

  // Hairband: onto the head; her own combed-back picture replaces her fringe.
  drag({0.2f, -5.1f}, {0.2f, 3.8f});
  run(1.2f);
  GameObject& target = *stage->Hairband->getComponent<BandagePlacement>()->otherObject;
  EXPECT_FALSE(stage->Hairband->activeSelf());
  EXPECT_TRUE(target.getComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_TRUE(named(target, 1).activeSelf());
  EXPECT_FALSE(named(target, 3).activeSelf());
  EXPECT_FALSE(named(rosa, 0).activeSelf());
  EXPECT_TRUE(near(at(stage->CumcberP), {0.0f, -5.85f}));
  EXPECT_EQ(stage->Cucumber1->transform().parent(), nullptr) << "off the plate once it is here";

  // Slices on: the first moves nothing, the second sends the plate away and brings the shower.
  const glm::vec2 leftEye = at(stage->Cucumber1->getComponent<IndItem>()->otherObject);
  const glm::vec2 rightEye = at(stage->Cucumber2->getComponent<IndItem>()->otherObject);
  drag(at(stage->Cucumber1), leftEye);
  run(1.5f);
  EXPECT_EQ(stage->Counter, 1);
  EXPECT_TRUE(near(at(stage->Cucumber1), leftEye));
  EXPECT_TRUE(near(at(stage->CumcberP), {0.0f, -5.85f}));
  EXPECT_TRUE(near(at(stage->Shower), {25.0f, -4.5f}));
  drag(at(stage->Cucumber2), rightEye);
  run(1.7f);
  EXPECT_EQ(stage->Counter, 2);
  EXPECT_TRUE(near(at(stage->CumcberP), {-25.0f, -5.85f}));
  EXPECT_TRUE(near(at(stage->Shower), {2.5f, -4.5f}));

  // Rinse: the shower held over the dirt until it is half gone, then it is taken away and
  // cannot be held until it comes back.
  down({2.9f, -4.0f});
  moveAlong({{2.9f, -4.0f},
             {1.5f, 2.6f},
             {1.9f, 2.2f},
             {1.2f, 1.8f},
             {1.7f, 2.9f},
             {2.1f, 2.4f},
             {1.3f, 2.3f},
             {1.7f, 2.6f},
             {1.4f, 2.2f}});
  run(2.0f);
  EXPECT_TRUE(log.contains("cheks"));
  EXPECT_FALSE(showerUsable());
  up();
  down(at(stage->Shower) + glm::vec2(0.4f, 0.5f));  // a grab at the shower on its way down
  moveAlong({at(stage->Shower), {0.0f, 0.0f}});
  up();
  run(0.6f);
  EXPECT_TRUE(near(at(stage->Shower), {at(stage->Shower).x, -16.0f}));
  EXPECT_LE(stage->DirtLayer->getComponent<eng::SpriteRenderer>()->color.w, 0.5f);

  // Bottle, then the mask painted on with the finger until the watcher fires.
  ASSERT_TRUE(stage->maskBottle->activeInHierarchy());
  EXPECT_TRUE(mask->stopTouch);
  tapScreen({105.0f, 215.0f});
  EXPECT_FALSE(stage->maskBottle->activeSelf());
  EXPECT_TRUE(stage->Indication2->activeSelf());
  EXPECT_FALSE(mask->stopTouch);
  down({-2.1f, -0.45f});
  moveAlong(sweep({0.0f, 0.0f}, 0.65f), [&] { return log.contains("ho gya"); });
  up();
  ASSERT_TRUE(log.contains("ho gya"));
  EXPECT_EQ(mask->pixels, mask->clearPixels) << "the whole mask shows at once";
  EXPECT_FALSE(stage->DirtLayer->activeSelf());
  EXPECT_FALSE(stage->Indication2->activeSelf());
  EXPECT_FALSE(showerUsable()) << "still on its way back";
  run(0.6f);
  EXPECT_TRUE(near(at(stage->Shower), {2.5f, -4.5f}));
  EXPECT_TRUE(showerUsable());

  // Wash: the canvas paints at the shower's spray point, not under the finger.
  const glm::vec2 fingerToSpray = at(&named(*stage->Shower, 0)) - glm::vec2(2.9f, -4.0f);
  down({2.9f, -4.0f});
  moveAlong({{2.9f, -4.0f}, glm::vec2(-1.0f, 0.5f) - fingerToSpray});
  EXPECT_EQ(maskAlphaAt({-1.0f, 0.5f}), 0);
  EXPECT_GT(maskAlphaAt(glm::vec2(-1.0f, 0.5f) - fingerToSpray), 0);
  moveAlong(sweep(-fingerToSpray, 0.55f));
  up();
  run(0.2f);
  EXPECT_EQ(mask->transparentPixels(), static_cast<long>(mask->texWidth) * mask->texHeight);
  EXPECT_FALSE(showerUsable());
  run(1.2f);
  EXPECT_TRUE(near(at(stage->CumcberP), {0.0f, -5.85f}));

  // Slices off, onto their places on the plate: the third placement moves nothing, the fourth
  // takes the plate away with both and shows the button once it has left.
  drag(leftEye, at(stage->L1));
  run(1.0f);
  EXPECT_EQ(stage->Counter, 3);
  EXPECT_TRUE(near(at(stage->CumcberP), {0.0f, -5.85f}));
  drag(rightEye, at(stage->R1));
  run(0.6f);
  EXPECT_EQ(stage->Counter, 4);
  EXPECT_EQ(stage->Cucumber2->transform().parent(), &stage->CumcberP->transform());
  EXPECT_FALSE(stage->FinalBTn->activeSelf());
  run(0.6f);
  EXPECT_TRUE(near(at(stage->CumcberP), {-25.0f, -5.85f}));
  EXPECT_TRUE(near(at(stage->Cucumber1), {-25.95f, -5.55f}));
  EXPECT_TRUE(stage->FinalBTn->activeSelf());

  // The button leads to the loading screen of the makeup table; the stage goes with its scene.
  tapScreen({470.0f, 200.0f});
  EXPECT_EQ(GameManager::Instance().sceneNumber, 5);
  run(1.0f);
  EXPECT_EQ(rt.activeScene().buildIndex, 6);
  EXPECT_EQ(MakeUpScene::instance, nullptr);
}
