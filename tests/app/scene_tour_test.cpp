/*
 * Runs SceneTour and its helper checks on small scenes built in code, with made-up pictures in
 * place of a real screen. The helpers flatEdges, smallTouchTargets and layoutProblems are called
 * directly. The tour itself is driven as a main loop would drive it: begin() loads the first
 * scene, then each rt.frame() is followed by afterFrame(), which takes the picture, moves on to
 * the next scene and returns false when the tour is over. Problems are read back from failures()
 * and from the log, so a LogCapture stands before the tour starts.
 */
#include "app/scene_tour.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace app {
namespace {

// A component whose scene must name its target.
struct Pointing : eng::Component {
  eng::GameObject* target = nullptr;
};
// The required() mark makes the scene loader refuse a Pointing without a target, which the broken
// scene further down relies on.
ENG_REFLECT(Pointing, ENG_FIELD(target, eng::required()))

// A width x height picture in which no two neighbouring pixels are alike.
std::vector<std::uint8_t> noisy(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // The same channel of the next pixel is four bytes on, so its value is 4 * 37 = 148 higher or,
  // after the wrap at 251, 103 lower. That is far outside the tolerance of a flat edge.
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37 % 251);
  return rgba;
}

// Sets all four channels, alpha included, of one pixel to value. Row 0 is the bottom of the
// picture, so y = height - 1 is the top row.
void paint(std::vector<std::uint8_t>& rgba, int width, int x, int y, std::uint8_t value) {
  for (int c = 0; c < 4; ++c) rgba[(static_cast<size_t>(y) * width + x) * 4 + c] = value;
}

TEST(SceneTour, FindsEveryEdgeThatIsOneFlatColour) {
  constexpr int w = 6, h = 4;
  using Edges = std::vector<std::string>;
  EXPECT_EQ(flatEdges(noisy(w, h), w, h), Edges{});
  auto bars = noisy(w, h);
  for (int x = 0; x < w; ++x)  // a top row within 2 of its first pixel
    paint(bars, w, x, h - 1, static_cast<std::uint8_t>(91 + x % 3));
  // The bar also covers the top left corner, but that pixel already holds 91, so the top row stays
  // as it was.
  for (int y = 0; y < h; ++y) paint(bars, w, 0, y, 91);  // a bar down the left
  EXPECT_EQ(flatEdges(bars, w, h), (Edges{"top", "left"}));
  paint(bars, w, 3, h - 1, 96);  // 6 off: the top is not flat any more
  EXPECT_EQ(flatEdges(bars, w, h), Edges{"left"});
  EXPECT_EQ(flatEdges({}, w, h), Edges{});  // too short a buffer checks nothing
}

TEST(SceneTour, FlagsButtonsSmallerThanAFingertipActiveOrNot) {
  eng::Runtime rt;
  auto& canvas = rt.createObject("canvas");
  canvas.addComponent<eng::Canvas>();
  // Makes a button with a fixed size under parent, or directly under the canvas when parent is
  // null.
  auto button = [&](const char* name, glm::vec2 size, eng::Transform* parent) -> eng::GameObject& {
    auto& o = rt.createObject(name, parent ? parent : &canvas.transform());
    o.addComponent<eng::RectTransform>().size = size;
    o.addComponent<eng::Image>();
    o.addComponent<eng::Button>();
    return o;
  };
  button("big", {200, 200}, nullptr);
  // Scale counts towards the size: 150 * 0.8 = 120 units, the figure expected below.
  button("shrunk", {150, 150}, nullptr).transform().localScale = {0.8f, 0.8f, 1.0f};
  // The narrow side of 140 is enough to get it listed, however tall it is, and being inactive does
  // not excuse it.
  button("hidden", {140, 400}, nullptr).SetActive(false);
  auto& panel = rt.createObject("panel", &canvas.transform());
  panel.transform().localScale = {2, 2, 1};
  // The parent's scale counts too: 100 * 2 = 200 units, as large as "big", so this one is not
  // listed.
  button("grown", {100, 100}, &panel.transform());
  rt.createObject("world").addComponent<eng::Button>();  // not on a canvas: not a UI control
  const auto small = smallTouchTargets(rt);
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small[0].name, "shrunk");
  EXPECT_FLOAT_EQ(small[0].size.x, 120.0f);
  EXPECT_EQ(small[1].name, "hidden");
}

TEST(SceneTour, ShowsEverySceneOfTheBuildListAndCountsItsProblems) {
  eng::LogCapture log;
  eng::Runtime rt;
  // The empty entry is skipped but keeps its place in the numbering, which is why the second
  // picture is called 2_menu and not 1_menu.
  rt.setBuildList({"scenes/splash.json", "", "scenes/menu.json"});
  rt.setSceneLoader([](eng::Runtime& r, const std::string& file) {
    if (file == "scenes/menu.json") {  // one button too small
      auto& c = r.createObject("canvas");
      c.addComponent<eng::Canvas>();
      auto& b = r.createObject("tiny", &c.transform());
      // No size is set on this button, yet the tour reports it as 100 x 100.
      b.addComponent<eng::Image>();
      b.addComponent<eng::Button>();
    }
    return true;
  });
  std::vector<std::string> shots;
  int reads = 0;
  const SceneTour::Shoot shoot = [&](const std::string& name) { shots.push_back(name); };
  const SceneTour::Read read = [&](std::vector<std::uint8_t>& rgba, int& w, int& h) {
    w = 4;
    h = 4;
    rgba = noisy(w, h);
    // Sixteen bytes are the four pixels of row 0, the bottom edge. Only the first read gets them,
    // so only the splash scene has a flat edge.
    if (++reads == 1) std::fill(rgba.begin(), rgba.begin() + 16, std::uint8_t{7});  // flat bottom
    return true;
  };
  SceneTour tour(3);
  ASSERT_TRUE(tour.begin(rt));
  int frames = 0;
  // The limit of 100 frames ends the loop if the tour never reports that it is done.
  do {
    rt.frame(1.0f / 60.0f);
    ++frames;
  } while (tour.afterFrame(rt, shoot, read) && frames < 100);
  // Two scenes at three frames each; the empty entry costs none.
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(shots, (std::vector<std::string>{"0_splash", "2_menu"}));
  EXPECT_EQ(tour.scenes(), 2);
  // One for the flat edge of the splash scene and one for the small button of the menu.
  EXPECT_EQ(tour.failures(), 2);
  EXPECT_TRUE(log.contains("tour: 0_splash: the bottom edge of the screen is one flat colour"));
  EXPECT_TRUE(log.contains("tour: 2_menu: button \"tiny\" is 100 x 100 UI units"));
}

TEST(SceneTour, TheRestCheckFailsAScreenThatKeepsPresentingOnceItsLoopsStopped) {
  eng::LogCapture log;
  eng::Runtime rt;
  rt.setBuildList({"scenes/calm.json", "scenes/restless.json"});
  rt.setSceneLoader([](eng::Runtime&, const std::string&) { return true; });
  // An unusual value, so that the last check can tell whether the tour put it back. It would also
  // take 1200 frames to pass at 60 a second, far more than the calm scene is allowed below.
  rt.rest().setQuietSeconds(20.0f);
  SceneTour tour(3, true);
  ASSERT_TRUE(tour.begin(rt));
  // The picture has no flat edge, so the single failure expected at the end can come only from the
  // rest check.
  const SceneTour::Read read = [](std::vector<std::uint8_t>& rgba, int& w, int& h) {
    w = h = 4;
    rgba = noisy(w, h);
    return true;
  };
  std::vector<int> frames;  // per scene
  bool more = true;
  // Two scenes are expected. Stopping at three entries keeps a tour that never ends from looping
  // here for good.
  while (more && frames.size() < 3) {
    // Taken before the frames run, because afterFrame may load the next scene and so change the
    // active one. The inner loop ends when the name differs.
    const std::string scene = rt.activeScene().name;
    int ran = 0;
    do {
      rt.frame(1.0f / 60.0f);
      ++ran;
      // The calm scene presents while its loops move; the restless one every frame.
      const bool presented = scene == "restless" || !rt.rest().resting();
      more = tour.afterFrame(
          rt, [](const std::string&) {}, read, presented);
    } while (more && rt.activeScene().name == scene && ran < 10000);
    frames.push_back(ran);
  }
  ASSERT_EQ(frames.size(), 2u);
  // Its picture, the loops' stop (1.5 s), then a second of nothing.
  EXPECT_NEAR(frames[0], 3 + 90 + SceneTour::kStillFrames, 3);
  // This scene never falls still, so the tour waits the full kRestFrames before it gives up.
  EXPECT_EQ(frames[1], 3 + SceneTour::kRestFrames);
  EXPECT_EQ(tour.failures(), 1);
  EXPECT_TRUE(log.contains("tour: 1_restless: at rest it still presents frames"));
  EXPECT_EQ(rt.rest().quietSeconds(), 20.0f) << "the runtime's own quiet spell back";
}

TEST(SceneTour, ASceneTheLoaderRefusesIsAFailureAndTheTourGoesOn) {
  eng::LogCapture log;
  eng::Runtime rt;
  // The loader finds component types by name, so Pointing has to be registered before a scene that
  // uses it is loaded.
  eng::registerType<Pointing>();
  rt.setBuildList({"scenes/broken.json", "scenes/fine.json"});
  rt.setSceneLoader([](eng::Runtime& r, const std::string& file) {
    return eng::loadSceneText(
        r,
        file == "scenes/fine.json"
            ? R"({"objects": [{"id": "p"}]})"
            : R"({"objects": [{"id": "p", "components": [{"type": "Pointing"}]}]})",
        file);
  });
  SceneTour tour(1);
  // No frame is run in this test: begin() alone meets the broken scene, counts it and goes on to
  // the fine one, and still returns true.
  ASSERT_TRUE(tour.begin(rt));
  EXPECT_EQ(tour.failures(), 1);
  EXPECT_TRUE(log.contains("scenes/broken.json: object \"p\": field \"target\": must be set"));
  EXPECT_TRUE(log.contains("tour: 0_broken: the scene could not be loaded"));
  EXPECT_EQ(rt.activeScene().name, "fine");
}

// A 9:16 screen that shows the play area (10 units wide); each object below breaks one layout
// rule or keeps to it, and the lines name exactly those that break one.
TEST(SceneTour, LayoutFindsPeekingPropsButtonsInTheBottomMarginAndPanelsOverHer) {
  eng::Screen::setSize(540, 960);
  eng::Runtime rt;
  auto& camera = rt.createObject("camera");
  // The visible height is 2 * 8.89 = 17.78 units, and 9/16 of that is 10, so the screen spans x
  // from -5 to 5.
  camera.addComponent<eng::Camera>().orthographicSize = 8.89f;
  camera.transform().localPosition = {0.0f, 0.0f, -10.0f};
  auto sprite = [&](const char* name, glm::vec2 at, glm::vec2 size, const char* layer) {
    auto& o = rt.createObject(name);
    o.transform().localPosition = {at, 0.0f};
    auto& r = o.addComponent<eng::SpriteRenderer>();
    // Ten pixels to the unit make the sprite exactly size units large: {12, 2} becomes a texture
    // of 120 x 20 pixels.
    r.sprite =
        eng::Sprite::fromTexture(std::make_shared<eng::Texture>(static_cast<int>(size.x * 10),
                                                                static_cast<int>(size.y * 10)),
                                 10.0f);
    r.sortingLayerName = layer;
  };
  // It reaches from x = -5.7 to -4.7, so 0.3 of its width lies inside the edge at -5.
  sprite("Plate", {-5.2f, 0.0f}, {1, 1}, "Default");      // a third of it on the screen
  sprite("Shower", {-25.0f, -16.0f}, {2, 2}, "Default");  // put away out of sight
  sprite("Bottle", {4.3f, 0.0f}, {1, 1}, "Default");      // wholly in sight
  sprite("Counter", {-5.0f, -6.0f}, {12, 2}, "Default");  // furniture as wide as the room
  sprite("Head", {2.5f, 2.0f}, {2, 2}, "Character");
  auto& canvas = rt.createObject("canvas");
  canvas.addComponent<eng::Canvas>();
  auto element = [&](const char* name, glm::vec2 at, eng::Transform& parent, bool button) {
    auto& o = rt.createObject(name, &parent);
    o.transform().localPosition = {at, 0.0f};
    o.addComponent<eng::RectTransform>().size = {200.0f, 200.0f};
    auto& image = o.addComponent<eng::Image>();
    image.sprite = std::make_shared<eng::Sprite>();
    if (button) o.addComponent<eng::Button>();
  };
  element("Low", {0.0f, -900.0f}, canvas.transform(), true);  // 60 units from the bottom
  element("Raised", {-300.0f, -780.0f}, canvas.transform(), true);
  auto& side = rt.createObject("side", &canvas.transform());
  side.addComponent<eng::ScreenAnchor>().edge = {1.0f, 0.0f};
  element("OverHer", {250.0f, 200.0f}, side.transform(), false);  // (2.5, 2) world: her face
  element("BesideHer", {440.0f, -400.0f}, side.transform(), false);

  using Lines = std::vector<std::string>;
  // The whole list is compared, so Shower, Bottle, Counter, Raised and BesideHer must each stay
  // without a line.
  EXPECT_EQ(layoutProblems(rt), (Lines{"prop \"Plate\" peeks in at the screen's edge",
                                       "button \"Low\" is in the bottom margin",
                                       "\"OverHer\" presses against the figure's head or hair"}));
}

}  // namespace
}  // namespace app
