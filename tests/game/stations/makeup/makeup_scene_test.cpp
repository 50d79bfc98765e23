// The makeup table as the game loads it: scenes/makeup.json with the built art and catalogue, on
// a 540 x 960 screen, driven by scripted pointer input through the same road as a finger.

#include <SDL.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/type_list.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/physics/mesh_collider.h"
#include "engine/platform/preferences.h"
#include "engine/reflect/assets.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/mesh_renderer.h"
#include "game/canvas/mask_raster.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/makeup/make_up_scene2.h"
#include "game/stations/makeup/masking_color_completed.h"
#include "game/tools/tool_drag.h"
#include "tests/engine/platform/temp_folder.h"

using namespace salon;

namespace {

using eng::GameObject;

class MakeupScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    eng::Preferences::setFolder(prefs.path());  // a first launch: the camera is fitted anew
    ASSERT_TRUE(app::useAssetFolder(SALON_ASSETS));
    app::registerAllTypes();
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    GameManager::Instance() = GameManager{};
    GameManager::Instance().characterCounter = 1;
    ASSERT_TRUE(eng::loadSceneFile(rt, std::string(SALON_SCENES) + "/makeup.json"));
    stage = rt.find("MakeUpScene2")->getComponent<MakeUpScene2>();
    ASSERT_NE(stage, nullptr);
    rt.frame(kFrame);  // started; the camera is fitted
  }
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    eng::Assets::instance().reset();
  }

  /// Plays input entries ({"frame": n, ...} counted from now) and then `extra` more frames.
  void play(const nlohmann::json& entries, int extra = 10) {
    nlohmann::json shifted = nlohmann::json::array();
    const long start = rt.frameCount();
    for (auto e : entries) {
      e["frame"] = start + e["frame"].get<long>();
      shifted.push_back(e);
    }
    std::string error;
    auto script = eng::InputScript::parse(shifted.dump(), error);
    ASSERT_TRUE(script) << error;
    while (!script->finished()) {
      script->feed(rt.frameCount());
      rt.frame(kFrame);
    }
    for (int i = 0; i < extra; ++i) rt.frame(kFrame);
  }
  /// A tap on a UI element, at its place on the screen (the canvas is 540 / 1080 of reference).
  static nlohmann::json tapOn(const GameObject& element, long frame) {
    glm::vec3 p{0.0f};
    for (const eng::Transform* t = &element.transform(); t->parent(); t = t->parent())
      p += t->localPosition;
    return {{"frame", frame}, {"tap", {270.0f + p.x * 0.5f, 480.0f + p.y * 0.5f}}};
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  TempFolder prefs;  // one per test: ctest runs this file's tests side by side
  eng::LogCapture log;
  eng::Runtime rt;
  MakeUpScene2* stage = nullptr;
};

TEST_F(MakeupScene, StartsWithTheToolPanelTheChosenFigureAndNothingToPaint) {
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(stage->CharacterCollection[i]->activeInHierarchy(), i == 1) << i;
  EXPECT_EQ(stage->CharacterCollection[1]->name, "Rosa");
  EXPECT_FLOAT_EQ(stage->Grid1->transform().localPosition.y, MakeUpScene2::kToolPanelShown);
  EXPECT_FLOAT_EQ(stage->Grid2->transform().localPosition.y, MakeUpScene2::kColourPanelHidden);
  for (const eng::Transform* palette : stage->Grid2->transform().children())
    EXPECT_FALSE(palette->gameObject().activeSelf());
  for (GameObject* brush : {stage->BlushOnBrush, stage->LipstickBrush, stage->eyelashesBrush}) {
    EXPECT_FALSE(brush->getComponent<ToolDrag>()->AllowToDrag);
    EXPECT_EQ(glm::vec3(brush->transform().position()), MakeUpScene2::kBrushAway);
  }
  for (GameObject* area : {stage->BlushOnFace, stage->LipstickOnlips, stage->eyelashesEyes}) {
    EXPECT_FALSE(area->getComponent<eng::MeshCollider>()->enabled());
    auto* canvas = area->getComponent<salon::PelsinMasking>();
    EXPECT_EQ(canvas->transparentPixels(), static_cast<long>(canvas->texWidth) * canvas->texHeight);
    EXPECT_TRUE(area->getComponent<MaskingColorCompleted>()->chek);
  }
  EXPECT_FALSE(stage->Gridbtn->gameObject().activeSelf());
  EXPECT_FALSE(stage->FinalBTn->activeSelf());
  for (const eng::LogLine& line : log.lines())
    EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

// The coverage once `share` of an area image's opaque pixels are revealed on a canvas that
// started transparent (the first ones in buffer order).
float coverageRevealing(const eng::Texture& image, double share) {
  std::vector<std::uint8_t> pixels = image.pixels(), clear, lock;
  long opaque = 0;
  for (std::size_t k = 3; k < pixels.size(); k += 4) opaque += pixels[k] != 0;
  long reveal = static_cast<long>(share * static_cast<double>(opaque));
  for (std::size_t k = 3; k < pixels.size(); k += 4)
    if (pixels[k] != 0 && reveal-- <= 0) pixels[k] = 0;
  salon::MaskRaster raster(pixels, clear, lock);
  raster.reset(image.width(), image.height());
  return raster.coverage();
}

// Each area's target comes from its shape: every colour of it is done once about four fifths
// of the shape is painted, always when all of it is, never at half.
TEST_F(MakeupScene, EveryColourOfAnAreaIsDoneAtAboutFourFifthsOfItsShape) {
  const std::pair<GameObject*, const MakeUpScene2::Colours*> areas[] = {
      {stage->BlushOnFace, &stage->BlushOnCollection},
      {stage->LipstickOnlips, &stage->LipsTickCollection},
      {stage->eyelashesEyes, &stage->eyelashesCollection}};
  for (const auto& [area, colours] : areas) {
    SCOPED_TRACE(area->name);
    const float target = area->getComponent<MaskingColorCompleted>()->Targeted;
    ASSERT_GE(colours->size(), 6u);
    for (const auto& colour : *colours) {
      const auto image = colour->getTexture("_MainTex");
      ASSERT_TRUE(image);
      EXPECT_LE(coverageRevealing(*image, 1.0), target);
      EXPECT_LE(coverageRevealing(*image, 0.85), target);
      EXPECT_GT(coverageRevealing(*image, 0.75), target);
      EXPECT_GT(coverageRevealing(*image, 0.5), target);
    }
  }
}

// A child picks the blush and a colour and rubs the brush over both cheeks: the canvas reveals
// the blush under the finger only inside its shape, and the watcher reports the cheeks done.
TEST_F(MakeupScene, TheBrushHeldOverTheCheeksPaintsThemUntilTheyAreDone) {
  const auto& palette = stage->Grid2->transform().child(0)->children();
  play(nlohmann::json::array({tapOn(*rt.find("Tool_blush"), 0)}), 70);
  play(nlohmann::json::array({tapOn(palette[2]->gameObject(), 0)}), 40);
  GameObject* brush = stage->BlushOnBrush;
  ASSERT_TRUE(brush->getComponent<ToolDrag>()->AllowToDrag);

  const glm::vec3 rest = brush->transform().position();
  auto stroke =
      nlohmann::json::array({{{"frame", 0}, {"pointer", "down"}, {"world", {rest.x, rest.y}}}});
  glm::vec2 at{rest};
  long frame = 1;
  auto moveTo = [&](glm::vec2 to) {
    for (int step = 1; step <= 8; ++step) {
      const glm::vec2 p = at + (to - at) * (static_cast<float>(step) / 8.0f);
      stroke.push_back({{"frame", frame++}, {"pointer", "move"}, {"world", {p.x, p.y}}});
    }
    at = to;
  };
  for (float cheek : {-1.66f, 1.66f})
    for (int row = 0; row < 5; ++row) {
      const float y = -0.3f + 0.15f * static_cast<float>(row);
      const float side = row % 2 ? -0.75f : 0.75f;
      moveTo({cheek - side, y});
      moveTo({cheek + side, y});
    }
  stroke.push_back({{"frame", frame}, {"pointer", "up"}});
  play(stroke);

  auto* canvas = stage->BlushOnFace->getComponent<salon::PelsinMasking>();
  EXPECT_LT(canvas->transparentPixels(), static_cast<long>(canvas->texWidth) * canvas->texHeight);
  long outside = 0;
  for (std::size_t k = 3; k < canvas->pixels.size(); k += 4)
    outside += canvas->clearPixels[k] == 0 && canvas->pixels[k] != 0;
  EXPECT_EQ(outside, 0) << "no paint outside the blush";
  EXPECT_TRUE(stage->Gridbtn->gameObject().activeSelf());
  EXPECT_EQ(stage->Counter, 1);
  EXPECT_TRUE(log.contains("ho gya"));
  EXPECT_EQ(glm::vec3(brush->transform().position()), rest) << "let go, the brush goes back";
}

}  // namespace
