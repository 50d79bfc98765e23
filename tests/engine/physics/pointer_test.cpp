/*
 * Feeds SDL mouse events through a whole runtime frame and checks which object hears of the press,
 * the drag and the release. A test places boxes and queues events with mouse(); frame() then runs
 * the runtime once and returns the lines the recorders wrote. The events wait in SDL's queue, so
 * they have no effect until the next frame(), and the tests release one press before they begin
 * another.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "tests/engine/physics/recorder.h"

using eng::GameObject;
using Journal = std::vector<std::string>;

namespace {

// Draws nothing and has empty bounds: it is there for its sorting layer and order, which rank the
// boxes under a press.
struct Drawn : eng::Renderer {
  eng::Bounds bounds() const override { return {}; }
  void draw(eng::DrawList&) override {}
};

// 540 x 960 pixels on a camera of half height 5: 96 pixels per unit, world (0, 0) at the centre.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    eng::Screen::setSize(540, 960);
    eng::Input::install(rt);
    // The queue is shared by the whole process, so events left from an earlier test are dropped
    // first.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    GameObject& cam = rt.createObject("Main Camera");
    cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
    cam.addComponent<eng::Camera>();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // The position is relative to the parent if there is one. The default box is one unit square, so
  // at x 0 it covers -0.5 to 0.5.
  GameObject& box(const char* name, glm::vec3 at, GameObject* parent = nullptr) {
    GameObject& o = rt.createObject(name, parent ? &parent->transform() : nullptr);
    o.transform().localPosition = at;
    o.addComponent<eng::BoxCollider2D>();
    o.addComponent<Recorder>(journal);
    return o;
  }

  // World (0.2, 0.2) becomes pixel (289, 460): y grows downwards on the screen and the cast cuts
  // off the fraction. SDL_Event is a union, so the position is written through both the button and
  // the motion member to suit either type.
  static void mouse(Uint32 type, glm::vec2 world) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.motion.x = e.button.x = static_cast<int>(270.0f + world.x * 96.0f);
    e.motion.y = e.button.y = static_cast<int>(480.0f - world.y * 96.0f);
    SDL_PushEvent(&e);
  }
  Journal frame() {
    journal.clear();
    rt.frame(1.0f / 60.0f);
    return journal;
  }

  Journal journal;  // outlives the runtime, whose teardown still reports exits
  eng::Runtime rt;
};

}  // namespace

TEST_F(PointerTest, PressDragAndReleaseGoToTheColliderPressed) {
  box("Tool", {0, 0, 0});
  box("Far", {3, 0, 0});
  mouse(SDL_MOUSEBUTTONDOWN, {0.2f, 0.2f});
  EXPECT_EQ(frame(), Journal{"Tool down"});
  // No event came in, yet the held press reports a drag.
  EXPECT_EQ(frame(), Journal{"Tool drag"});
  mouse(SDL_MOUSEMOTION, {3.0f, 0.0f});  // dragged over another collider: still the tool
  EXPECT_EQ(frame(), Journal{"Tool drag"});
  mouse(SDL_MOUSEBUTTONUP, {3.0f, 0.0f});
  EXPECT_EQ(frame(), Journal{"Tool up"});
  EXPECT_EQ(frame(), Journal{});
}

TEST_F(PointerTest, AFlattenedTurnedColliderStillTakesThePress) {
  // A hair strand writes its scale with z 0; the press must still find its turned box.
  GameObject& strand = box("strand", {1.0f, 1.0f, 0.0f});
  strand.transform().localScale = {2.0f, 1.0f, 0.0f};
  strand.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // x -0.5..0.5 around 1, y 0..2
  // (0.3, 0.8) from the centre, turned back a quarter and divided by the scale, is (0.4, -0.3):
  // within half a unit both ways.
  mouse(SDL_MOUSEBUTTONDOWN, {1.3f, 1.8f});
  EXPECT_EQ(frame(), (Journal{"strand down"}));
  mouse(SDL_MOUSEBUTTONUP, {1.3f, 1.8f});
  frame();
  mouse(SDL_MOUSEBUTTONDOWN, {1.8f, 1.3f});  // inside the unturned box only
  EXPECT_EQ(frame(), Journal{});
}

TEST_F(PointerTest, APressOnNothingOrOnAnInactiveColliderReachesNoOne) {
  GameObject& hidden = box("Hidden", {0, 0, 0});
  hidden.SetActive(false);
  mouse(SDL_MOUSEBUTTONDOWN, {0.0f, 0.0f});
  EXPECT_EQ(frame(), Journal{});
  EXPECT_EQ(frame(), Journal{});
  mouse(SDL_MOUSEBUTTONUP, {0.0f, 0.0f});
  EXPECT_EQ(frame(), Journal{});
}

TEST_F(PointerTest, TheTopmostColliderIsByRendererOrderThenNearestThenLastInTheHierarchy) {
  struct Look {
    float z = 0.0f;
    const char* layer = nullptr;  // no renderer
    int order = 0;
  };
  struct Case {
    const char* name;
    Look first, second;
    bool secondIsChild;
    const char* expected;
  };
  // Each row ties on the rules before the one it names. First wins the top four rows although it
  // comes earlier in the hierarchy, so the last rule can't explain those results.
  const Case cases[] = {
      {"higher sorting layer wins over nearer z",
       {0, "Drag_Layer"},
       {-5, "Default"},
       false,
       "First down"},
      {"higher order in layer wins", {0, "Default", 3}, {0, "Default", 2}, false, "First down"},
      {"no renderer sorts as Default, order 0", {0, "Default", 1}, {}, false, "First down"},
      {"same order: nearer z wins", {-1}, {0}, false, "First down"},
      {"same z: later root wins", {}, {}, false, "Second down"},
      {"same z: child after parent wins", {}, {}, true, "Second down"},
  };
  for (const Case& c : cases) {
    GameObject& first = box("First", {0, 0, c.first.z});
    GameObject& second = box("Second", {0.3f, 0, c.second.z}, c.secondIsChild ? &first : nullptr);
    for (auto [o, look] : {std::pair{&first, c.first}, std::pair{&second, c.second}})
      if (look.layer) {
        auto& r = o->addComponent<Drawn>();
        r.sortingLayerName = look.layer;
        r.sortingOrder = look.order;
      }
    // The boxes cover x -0.5..0.5 and -0.2..0.8, so 0.1 lies in both.
    mouse(SDL_MOUSEBUTTONDOWN, {0.1f, 0.1f});
    EXPECT_EQ(frame(), Journal{c.expected}) << c.name;
    mouse(SDL_MOUSEBUTTONUP, {0.1f, 0.1f});
    frame();
    // Second may be a child of first, so it goes while its parent is still there. The next case
    // uses the same spot and needs both gone.
    rt.destroy(second);
    rt.destroy(first);
    frame();
  }
}

TEST_F(PointerTest, AHeldObjectThatGoesAwayGetsNothingMore) {
  GameObject& tool = box("Tool", {0, 0, 0});
  mouse(SDL_MOUSEBUTTONDOWN, {0.0f, 0.0f});
  frame();
  rt.destroy(tool);
  // Without the destroy this frame would give "Tool drag".
  EXPECT_EQ(frame(), Journal{});
  mouse(SDL_MOUSEBUTTONUP, {0.0f, 0.0f});
  EXPECT_EQ(frame(), Journal{});
}
