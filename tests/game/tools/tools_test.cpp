// The draggable tool family driven by real pointer events and real trigger contacts: a 540 x 960
// screen on a camera of half height 5 (96 pixels per world unit, world (0, 0) at the centre).

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/motion/object_animation.h"
#include "engine/motion/particle_effect.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/game_manager.h"
#include "game/stations/spa/bandage_placement.h"
#include "game/stations/spa/ind_item.h"
#include "game/stations/spa/make_up_scene.h"
#include "game/support/sound_manager.h"
#include "game/tools/sezer_drag.h"
#include "game/tools/tool_drag.h"
#include "tests/engine/input/input_fixture.h"
#include "tests/game/stations/spa/spa_stage.h"

using namespace salon;

using eng::GameObject;

namespace {

constexpr float kStep = eng::Runtime::kFixedStep;  // one physics step per frame

// Picks the DragTool class that makeTool adds; the tests derive their differing expectations from
// it.
enum class Kind { Tool, Sezer, Item, Band };

struct Member {
  const char* label;
  Kind kind;
};

const Member kMembers[] = {{"ToolDrag", Kind::Tool},
                           {"SezerDrag", Kind::Sezer},
                           {"IndItem", Kind::Item},
                           {"BandagePlacement", Kind::Band}};

::testing::AssertionResult near(glm::vec3 got, glm::vec3 want, float tolerance = 0.02f) {
  // Each axis is compared by itself. The default 0.02 is wider than one pixel, 1/96 or about
  // 0.0104 units, so pointer positions cut to whole pixels still pass.
  if (glm::all(glm::lessThanEqual(glm::abs(got - want), glm::vec3(tolerance))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << got.x << ", " << got.y << ", " << got.z << ") is not near (" << want.x << ", "
         << want.y << ", " << want.z << ")";
}

// Sets the stage that the tests share: camera, sound manager, marker at the origin and target at
// (3, 3). A test makes its tools and runs a frame before it touches them, so that they are awake
// when the first event or contact comes.
class ToolsTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    // The game state is a singleton, so values such as characterCounter would otherwise leak from
    // one test into the next.
    GameManager::Instance() = GameManager{};
    GameObject& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    // The size is left at its default, on which the 96 pixels per unit in mouse() depend: 480
    // pixels for a half height of 5.
    cam.addComponent<eng::Camera>();
    rt.createObject("SoundManager").addComponent<SoundManager>();
    marker = &rt.createObject("Hint");
    target = &rt.createObject("EyeLeft");
    target->transform().localPosition = {3.0f, 3.0f, 0.0f};
  }

  /// A tool at (1, 0) with a sprite, an animation, a spray effect on an active child and a
  /// sprite on an inactive one, aimed at `target` and carrying `marker`.
  DragTool& makeTool(Kind kind, const char* name = "Tool") {
    eng::Runtime::BuildScope build(rt);  // awake once set up: the spray does not start by itself
    GameObject& o = rt.createObject(name);
    o.transform().localPosition = {1.0f, 0.0f, 0.0f};
    o.addComponent<eng::BoxCollider2D>();
    o.addComponent<eng::SpriteRenderer>();
    o.addComponent<eng::ObjectAnimation>();
    GameObject& spray = rt.createObject("Spray", &o.transform());
    auto& effect = spray.addComponent<eng::ParticleEffect>();
    effect.playOnAwake = false;
    // Overwritten by each call, so `hidden` belongs to the tool made last.
    hidden = &rt.createObject("Hidden", &o.transform());
    hidden->addComponent<eng::SpriteRenderer>();
    hidden->SetActive(false);
    DragTool* tool = nullptr;
    switch (kind) {
      case Kind::Tool:
        tool = &o.addComponent<ToolDrag>();
        break;
      case Kind::Sezer:
        tool = &o.addComponent<SezerDrag>();
        break;
      case Kind::Item:
        tool = &o.addComponent<IndItem>();
        break;
      case Kind::Band:
        tool = &o.addComponent<BandagePlacement>();
        break;
    }
    tool->AllowToDrag = true;
    tool->otherObject = target;
    tool->Indication = marker;
    tool->REqPArticle = &effect;
    return *tool;
  }

  /// Something to touch at the target's place: a trigger named `name`.
  GameObject& spot(const char* name) {
    GameObject& o = rt.createObject(name);
    o.transform().localPosition = {3.0f, 3.0f, 0.0f};
    o.addComponent<eng::BoxCollider2D>().isTrigger = true;
    return o;
  }

  static const std::string& layerOf(const DragTool& tool) {
    return tool.getComponent<eng::SpriteRenderer>()->sortingLayerName;
  }
  static bool animating(const DragTool& tool) {
    return tool.getComponent<eng::ObjectAnimation>()->enabled();
  }

  // World (1.25, 0.25) becomes pixel (390, 456): 270 + 120 across, and 480 - 24 down because
  // screen y grows downwards.
  static void mouse(Uint32 type, glm::vec2 world) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(270.0f + world.x * 96.0f);
    e.motion.y = e.button.y = static_cast<int>(480.0f - world.y * 96.0f);
    // In SDL's event union these bytes overlap button.button, so they are written for moves only;
    // doing it for a press would overwrite the button.
    if (type == SDL_MOUSEMOTION) e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
  }
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) rt.frame(kStep);
  }
  // Like dragTo and release, queues the event and runs one frame, so its effect can be checked on
  // return.
  void press(glm::vec2 at) {
    mouse(SDL_MOUSEBUTTONDOWN, at);
    frame();
  }
  void dragTo(glm::vec2 at) {
    mouse(SDL_MOUSEMOTION, at);
    frame();
  }
  void release(glm::vec2 at) {
    mouse(SDL_MOUSEBUTTONUP, at);
    frame();
  }
  /// Long enough for a 0.5 s placement tween and its completion.
  void settle() { frame(30); }

  eng::LogCapture log;
  GameObject* marker = nullptr;
  GameObject* target = nullptr;
  GameObject* hidden = nullptr;
};

}  // namespace

TEST_F(ToolsTest, EveryMemberIsPickedUpDraggedAndPutBack) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.label);
    DragTool& tool = makeTool(m.kind);
    frame();
    const bool sezer = m.kind == Kind::Sezer;

    press({1.25f, 0.25f});
    EXPECT_TRUE(near(tool.pos, {1, 0, 0}));
    // OffSet is the tool's position minus the pressed point, (1, 0) - (1.25, 0.25), and keeps the
    // tool from jumping to the pointer.
    EXPECT_TRUE(near({tool.OffSet.x, tool.OffSet.y, 0}, {-0.25f, -0.25f, 0}));
    EXPECT_EQ(layerOf(tool), "Drag_Layer");
    EXPECT_EQ(tool.REqPArticle->sortingLayerName, "Drag_Layer");
    // The layer change reaches the spray on the active child but not the sprite on the inactive
    // one.
    EXPECT_EQ(hidden->getComponent<eng::SpriteRenderer>()->sortingLayerName, "Default");
    // The sezer animates while it is held and rests when let go; the other kinds do the reverse,
    // as the check after the release shows.
    EXPECT_EQ(animating(tool), sezer);
    // The press moves the marker to the target, and the release brings it back to the tool's
    // starting place.
    EXPECT_TRUE(near(marker->transform().position(), {3, 3, 0}));
    EXPECT_TRUE(tool.REqPArticle->isPlaying());

    dragTo({-3.75f, 4.25f});  // the pointer's point plus OffSet: (-4, 4)
    // The sezer is held to a range: x = -4 stops at -2.42 and, in the next drag, x = 5 stops at
    // 4.14, while y comes out as -1.8 for both 4 and -4.5. The others follow the pointer freely.
    EXPECT_TRUE(near(tool.transform().position(),
                     sezer ? glm::vec3(-2.42f, -1.8f, 0) : glm::vec3(-4, 4, 0)));
    dragTo({5.25f, -4.25f});
    EXPECT_TRUE(near(tool.transform().position(),
                     sezer ? glm::vec3(4.14f, -1.8f, 0) : glm::vec3(5, -4.5f, 0)));

    release({5.25f, -4.0f});
    // The tool returns to the `pos` stored at the press, wherever the pointer was let go.
    EXPECT_TRUE(near(tool.transform().position(), {1, 0, 0}));
    EXPECT_EQ(layerOf(tool), "Default");
    EXPECT_EQ(animating(tool), !sezer);
    EXPECT_FALSE(tool.REqPArticle->isPlaying());
    EXPECT_TRUE(near(marker->transform().position(), {1, 0, 0}));
    // The next member is made at the same place, so this one has to be gone before the next press.
    rt.destroy(tool.gameObject());
    frame();
  }
}

TEST_F(ToolsTest, OnlyAMatchingContactPlacesAnItemOrTheHairband) {
  struct Case {
    Kind kind;
    const char* tool;
    const char* touched;
    bool places;
  };
  // The names are matched exactly: "hairBand" is placed, "hairband" is not. A plain tool or a
  // sezer is not placed even on a target of the right name.
  const Case cases[] = {
      {Kind::Tool, "Shower", "EyeLeft", false},   {Kind::Sezer, "Tool", "EyeLeft", false},
      {Kind::Item, "Slice", "EyeLeft", true},     {Kind::Item, "Slice", "EyeRight", false},
      {Kind::Band, "hairBand", "Orignal", true},  {Kind::Band, "hairband", "Orignal", false},
      {Kind::Band, "hairBand", "EyeLeft", false},
  };
  // Selects the character at index 2, and with it pictures[2] and the fringe that are checked
  // below.
  GameManager::Instance().characterCounter = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tool) + " on " + c.touched);
    GameObject& touched = spot(c.touched);
    std::vector<GameObject*> pictures;
    for (int i = 0; i < 4; ++i) {
      pictures.push_back(&rt.createObject("Picture", &touched.transform()));
      pictures.back()->SetActive(false);
    }
    auto& drawn = touched.addComponent<eng::SpriteRenderer>();
    // Switched off, like the pictures, so that finding it on later proves that the placement did
    // it.
    drawn.setEnabled(false);
    auto& stage = spa_test::buildSpaStage(rt);
    GameObject& fringe = stage.CharacterCollection[2]->transform().child(0)->gameObject();
    DragTool& tool = makeTool(c.kind, c.tool);
    tool.transform().localPosition = {0.0f, 0.0f, 0.0f};  // where the stage's entry puts the band
    if (auto* band = dynamic_cast<BandagePlacement*>(&tool)) {
      stage.Hairband = &tool.gameObject();
      band->otherObject = &touched;  // the stage finds the pictures under the band's target
    }
    // No press happens here, so the held layer is set by hand; otherwise an item's return to
    // Default could not be seen.
    tool.getComponent<eng::SpriteRenderer>()->sortingLayerName = "Drag_Layer";
    frame();
    // The counter is static and carries on from case to case, so only a change against this
    // snapshot has meaning.
    const int rewards = SoundManager::counter;

    // Off the centre by (0.2, -0.1), far more than the tolerance of near(), so a tool that is not
    // placed cannot pass for one that was moved to (3, 3).
    tool.transform().localPosition = {3.2f, 2.9f, 0.0f};
    frame();
    // A placement takes effect in the frame of the contact: both colliders and dragging go off
    // before the tween has brought the tool to its place.
    EXPECT_EQ(tool.getComponent<eng::Collider2D>()->enabled(), !c.places);
    EXPECT_EQ(touched.getComponent<eng::Collider2D>()->enabled(), !c.places);
    EXPECT_EQ(tool.AllowToDrag, !c.places);
    EXPECT_EQ(near(marker->transform().position(), DragTool::kParked), c.places);
    const bool band = c.kind == Kind::Band;
    EXPECT_EQ(SoundManager::counter != rewards, c.places && band);  // the band cheers at once
    EXPECT_EQ(layerOf(tool), c.places && !band ? "Default" : "Drag_Layer");

    settle();
    // An item earns its reward once the tween is over, whereas the band's was already counted
    // above.
    EXPECT_EQ(SoundManager::counter != rewards, c.places);
    EXPECT_EQ(near(tool.transform().position(), {3, 3, 0}), c.places);
    // Items add to the stage's count. The band instead shows the chosen picture and the renderer,
    // and hides the fringe and itself.
    EXPECT_EQ(stage.Counter, c.places && !band ? 1 : 0);
    EXPECT_EQ(drawn.enabled(), c.places && band);
    EXPECT_EQ(pictures[2]->activeSelf(), c.places && band);
    EXPECT_EQ(fringe.activeSelf(), !(c.places && band));
    EXPECT_EQ(tool.gameObject().activeSelf(), !(c.places && band));

    for (GameObject* o : {&tool.gameObject(), &stage.gameObject(), &touched}) rt.destroy(*o);
    // A marker left parked by a placing case would make the next case look placed, so it goes back
    // to the origin.
    marker->transform().localPosition = glm::vec3(0.0f);
    frame();
  }
}

TEST_F(ToolsTest, ALockedToolIgnoresThePointerButStillPlacesOnContact) {
  auto& stage = spa_test::buildSpaStage(rt);
  spot("EyeLeft");
  DragTool& item = makeTool(Kind::Item);
  // makeTool leaves dragging allowed, so the lock is set afterwards.
  item.AllowToDrag = false;
  frame();

  press({1.0f, 0.0f});
  dragTo({-2.0f, -2.0f});
  EXPECT_TRUE(near(item.transform().position(), {1, 0, 0}));
  EXPECT_EQ(layerOf(item), "Default");
  EXPECT_TRUE(animating(item));
  EXPECT_FALSE(item.REqPArticle->isPlaying());
  EXPECT_TRUE(near(marker->transform().position(), {0, 0, 0}));
  release({-2.0f, -2.0f});
  EXPECT_TRUE(near(item.transform().position(), {1, 0, 0}));

  // Moved onto the trigger by hand: the lock holds off the pointer, while contacts are still
  // handled.
  item.transform().localPosition = {3.0f, 3.0f, 0.0f};
  settle();
  EXPECT_FALSE(item.getComponent<eng::Collider2D>()->enabled());
  EXPECT_EQ(stage.Counter, 1);
}

TEST_F(ToolsTest, TheReleaseAfterAPlacementLeavesTheItemWhereItWasPlaced) {
  spa_test::buildSpaStage(rt);
  spot("EyeLeft");
  DragTool& item = makeTool(Kind::Item);
  frame();
  // Pressed at its very centre, so OffSet is zero and the drag below lands the item exactly on the
  // target.
  press({1.0f, 0.0f});
  dragTo({3.0f, 3.0f});  // onto the target: placed while still held
  frame();
  EXPECT_FALSE(item.AllowToDrag);
  release({3.0f, 3.0f});
  settle();
  // An ordinary release would have sent the item back to (1, 0).
  EXPECT_TRUE(near(item.transform().position(), {3, 3, 0}));
  EXPECT_TRUE(item.REqPArticle->isPlaying());  // started by the press, not stopped by this release
}
