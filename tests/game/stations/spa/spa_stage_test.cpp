// The face spa's parts on small hand-built objects: the rinse of ColliderScript step by step,
// the two targets of the mask watcher, and the stage when its scene data or its scene fail it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/motion/tween.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/canvas/pelsin_masking.h"
#include "game/state/game_manager.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/collider_script.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/stations/spa/terynaam.h"
#include "game/support/sound_manager.h"
#include "game/tools/tool_drag.h"
#include "tests/game/stations/spa/spa_stage.h"

using namespace salon;

using eng::GameObject;

namespace {

// Fixture for the spa tests, each of which gets its own runtime and a bare sound service. The
// stage is not built in SetUp, so a test can first change the game state that the stage reads when
// it starts.
class SpaParts : public ::testing::Test {
 protected:
  // The game manager is shared by the whole process, so it is put back to its defaults here;
  // otherwise a characterCounter of 7 set by one test would reach the next.
  void SetUp() override {
    GameManager::Instance() = GameManager{};
    rt.createObject("SoundManager").addComponent<SoundManager>();
  }
  /// One physics step per frame.
  void step(int n = 1) {
    // The frame lasts exactly one fixed step, so n frames give n contact steps and the fade can be
    // counted exactly.
    for (int i = 0; i < n; ++i) rt.frame(eng::Runtime::kFixedStep);
  }
  MakeUpScene& makeStage() { return spa_test::buildSpaStage(rt); }

  // Declared before the runtime, so it is destroyed after it and still captures what is logged
  // while the runtime is torn down.
  eng::LogCapture log;
  eng::Runtime rt;
};

TEST_F(SpaParts, TheRinseFadesTheDirtStepByStepAndEndsAtHalf) {
  struct Case {
    const char* spray;
    const char* dirt;
    float alpha;
    int fadingSteps;  // contact steps that fade it; the next one ends the rinse (-1: never)
  };
  // Each step checks the alpha first and takes 0.007 off only while it is above 0.5. From 1.0, 71
  // steps leave 0.503 and the 72nd leaves 0.496, so the 73rd ends the rinse. From 0.51 it goes
  // 0.503, 0.496, then ends; from exactly 0.5 it ends at once. The last two cases each get one of
  // the two object names wrong.
  const Case cases[] = {{"ShowerChild", "dirt layer", 1.0f, 72},
                        {"ShowerChild", "dirt layer", 0.5f, 0},
                        {"ShowerChild", "dirt layer", 0.51f, 2},
                        {"Spray", "dirt layer", 1.0f, -1},
                        {"ShowerChild", "mud", 1.0f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.spray) + " on " + c.dirt + " from " + std::to_string(c.alpha));
    log.clear();
    MakeUpScene& stage = makeStage();
    // The dirt and the spray both stay at the origin, so they overlap from the first step, while
    // the stage hangs 50 units above and touches neither.
    GameObject& dirt = rt.createObject(c.dirt);
    auto& sprite = dirt.addComponent<eng::SpriteRenderer>();
    sprite.color = {0.6f, 0.4f, 0.3f, c.alpha};
    auto& dirtCollider = dirt.addComponent<eng::BoxCollider2D>();
    dirtCollider.isTrigger = true;
    GameObject& spray = rt.createObject(c.spray);
    spray.addComponent<eng::CircleCollider2D>().isTrigger = true;
    spray.addComponent<ColliderScript>();
    step();  // the contact begins; rinse steps come while it persists

    // A pair that must not react gets 100 steps, more than the 73 a full rinse takes, so a wrong
    // match would show.
    const int steps = c.fadingSteps < 0 ? 100 : c.fadingSteps;
    step(steps);
    EXPECT_FALSE(log.contains("cheks"));
    if (c.fadingSteps < 0) {
      EXPECT_EQ(sprite.color, glm::vec4(0.6f, 0.4f, 0.3f, c.alpha))
          << "other contacts change nothing";
    } else {
      EXPECT_NEAR(sprite.color.w, c.alpha - 0.007f * static_cast<float>(steps), 1e-4f);
      if (steps > 0) {
        EXPECT_EQ(glm::vec3(sprite.color), glm::vec3(1.0f)) << "white from the first step";
      }
      // With no fading step this is still the brown tint, so the ending step is shown not to
      // whiten the dirt either.
      const glm::vec4 last = sprite.color;
      step();
      EXPECT_EQ(log.count("cheks"), 1);
      EXPECT_EQ(sprite.color, last) << "the dirt keeps its last colour";
      EXPECT_FALSE(dirtCollider.enabled());
      EXPECT_FALSE(stage.Shower->getComponent<ToolDrag>()->AllowToDrag);
      // The dirt's collider is off now, so five more steps must not log the end a second time.
      step(5);
      EXPECT_EQ(log.count("cheks"), 1) << "no contacts from it any more";
    }
    // Everything the case made goes before the next one builds its stage, or two stages and two
    // overlapping pairs would share the runtime.
    for (GameObject* o : {&stage.gameObject(), stage.Shower, &dirt, &spray}) rt.destroy(*o);
    step();
  }
}

// ---- The mask watcher -----------------------------------------------------------------------

class MaskWatcher : public SpaParts {
 protected:
  // The canvas and its watcher sit on the same mask object. The runtime owns them, so these
  // pointers are good only while the stage lives.
  void SetUp() override {
    SpaParts::SetUp();
    stage = &makeStage();
    canvas = stage->GreenMaking->getComponent<salon::PelsinMasking>();
    watcher = stage->GreenMaking->getComponent<terynaam>();
  }
  /// A coverage report as the canvas raises it: 30 stamps that change nothing.
  void report() {
    // The centre lies far off the 8 x 8 canvas, so the report carries whatever coverage the test
    // set up before it.
    canvas->paintColor.a = 0;
    for (int i = 0; i < 30; ++i) canvas->DrawCircle(-99, -99);
  }

  MakeUpScene* stage = nullptr;
  salon::PelsinMasking* canvas = nullptr;
  terynaam* watcher = nullptr;
};

TEST_F(MaskWatcher, FiresAtMinusOneWithTheMaskOnAndAtNinetyOnceWashingIsArmed) {
  struct Case {
    float value;
    bool washArmed;
    int fires;  // 0 none, 1 the mask is on, 2 it is washed off
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The mask target includes its limit: -1 fires and -0.99 does not. The wash target includes 90
  // but needs chek1, so 95 unarmed does nothing. NaN fails every comparison and fires neither. The
  // last case shows that an armed wash does not block the mask target.
  const Case cases[] = {{-1.0f, false, 1}, {-0.99f, false, 0}, {95.0f, false, 0},
                        {nan, true, 0},    {90.0f, true, 2},   {-100.0f, true, 1}};
  step();  // the scene starts: armed for the mask
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    log.clear();
    // Each target fires once, so without this the second case that expects the mask to fire would
    // find it spent. chek1 is set after the call so that the case's own value stands.
    watcher->start();  // armed for the mask again
    watcher->chek1 = c.washArmed;
    // Everything the two targets change is first put in the opposite state, so each check below
    // can tell a target that fired from one that did not.
    stage->Indication2->SetActive(true);
    canvas->ClearImageWithAlphaZero();
    canvas->enableTouch = false;
    stage->Shower->getComponent<ToolDrag>()->AllowToDrag = true;
    // The counter is static and runs on from case to case, so only a change from this value shows
    // that a reward played.
    const int rewards = SoundManager::counter;

    watcher->koibnaam(c.value);
    EXPECT_EQ(log.contains("ho gya"), c.fires == 1);
    EXPECT_EQ(canvas->enableTouch, c.fires == 1);
    EXPECT_EQ(canvas->pixels == canvas->clearPixels, c.fires == 1) << "the whole mask shows";
    EXPECT_EQ(stage->Indication2->activeSelf(), c.fires != 1) << "side1MaskDone";
    EXPECT_EQ(stage->Shower->getComponent<ToolDrag>()->AllowToDrag, c.fires != 2) << "AllDone";
    EXPECT_EQ(watcher->chek1, c.washArmed && c.fires != 2);
    EXPECT_EQ(SoundManager::counter != rewards, c.fires != 0);
    watcher->koibnaam(c.value);
    EXPECT_LE(log.count("ho gya"), 1) << "each target fires once";
  }
}

TEST_F(MaskWatcher, HearsItsCanvasOnlyWhileEnabled) {
  step();
  canvas->ClearImageWithImage();  // -75: the mask is on
  // The mask already covers enough to fire, so only the disabled watcher keeps the first report
  // from being acted on; the same report fires once it is enabled again.
  watcher->setEnabled(false);
  report();
  EXPECT_FALSE(log.contains("ho gya"));
  watcher->setEnabled(true);
  report();
  EXPECT_TRUE(log.contains("ho gya"));
}

// ---- The stage when things go wrong ---------------------------------------------------------

TEST_F(SpaParts, ACharacterIndexOutsideTheListsIsLoggedAndSkipped) {
  // Set before the stage starts, because the start is when the stage looks up its figure by this
  // index.
  GameManager::Instance().characterCounter = 7;
  MakeUpScene& stage = makeStage();
  auto& band = *stage.Hairband->getComponent<BandagePlacement>();
  step();
  EXPECT_TRUE(log.contains("CharacterCollection has no entry 7"));
  for (GameObject* figure : stage.CharacterCollection) EXPECT_FALSE(figure->activeSelf());
  EXPECT_EQ(band.ReqObj, nullptr);
  // The band's target has a single child, so index 7 fails here as well, and the call must cope
  // with ReqObj still being null.
  stage.HairBandPlaced();
  EXPECT_TRUE(log.contains("the hairband target has no child 7"));
  stage.MaskWork();  // the sound service here has no clips
  EXPECT_TRUE(log.contains("SingleSound has no entry 0"));
  EXPECT_FALSE(stage.maskBottle->activeSelf()) << "the rest of the step goes on";
}

TEST_F(SpaParts, NoReportOrLateTweenReachesAStageThatIsGone) {
  MakeUpScene& stage = makeStage();
  // The plate replaces the stage's own prop and stands outside its hierarchy; otherwise destroying
  // the stage would take the plate and its tween along, and no late step would be left to test.
  stage.CumcberP = &rt.createObject("Plate");
  GameObject& holder = rt.createObject("Cucumbers", &stage.CumcberP->transform());
  stage.cucumbers = &holder;
  GameObject& slice = rt.createObject("Slice", &holder.transform());
  rt.dontDestroyOnLoad(*stage.CumcberP);  // a prop that outlives the stage
  step();
  ASSERT_EQ(MakeUpScene::instance, &stage);
  stage.HairBandPlaced();  // the plate starts sliding in
  rt.destroy(stage.gameObject());
  step();
  EXPECT_EQ(MakeUpScene::instance, nullptr);
  // Long enough for the slide to end. Its follow-up then finds no stage, logs that and leaves the
  // slice under its holder.
  step(40);
  EXPECT_TRUE(log.contains("the stage of a late step is missing"));
  EXPECT_EQ(slice.transform().parent(), &holder.transform()) << "its step did not run";
  // The name passed in is the caller's, and it opens the logged line, so the log tells which
  // script found no stage.
  ASSERT_EQ(MakeUpScene::running("ColliderScript"), nullptr);
  EXPECT_TRUE(log.contains("ColliderScript: MakeUpScene is missing"));
}

}  // namespace
