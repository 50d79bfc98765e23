/*
 * These tests drive the UI in two ways. The menu tests load a scene, push mouse or finger events
 * into SDL's queue, run frames so the runtime consumes them, and then check selection, clicks and
 * the probe. The others build a small canvas by hand, draw it into a draw list without a window
 * and read back vertices, colours and textures. Screen size and the SDL queue are shared by the
 * whole process, so tests set the size before they draw and the fixture empties the queue. Results
 * are valid only after the frame or draw that follows a change.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/reflect/scene_file.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_types.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "tests/engine/ui/click_probe.h"

namespace eng {

namespace {

// 540 x 960 pixels: the canvas is scaled by 0.5 and its centre is pixel (270, 480). The "play"
// button covers screen x 170..370, y 630..730 (y up); "locked" covers y 230..330.
class Menu : public ::testing::Test {
 protected:
  // Component types are registered before the scene is loaded, because the scene names them, and
  // the event system and probe can be looked up only once it is loaded. A failed ASSERT leaves
  // this method at once, and gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    Screen::setSize(540, 960);
    Input::install(rt);
    // The queue outlives a test, so an event left in it would count as input in the first frame
    // here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    registerRenderTypes();
    registerUiTypes();
    registerType<ClickProbe>();
    ASSERT_TRUE(loadSceneFile(rt, std::string(UI_FIXTURES) + "/menu.json"));
    events = EventSystem::current();
    ASSERT_NE(events, nullptr);
    probe = rt.find("probe")->getComponent<ClickProbe>();
    frame();
  }
  // SDL counts subsystem initialisations, so this quit balances the one in SetUp and leaves other
  // users of the event subsystem running.
  void TearDown() override {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  void frame() { rt.frame(1.0f / 60.0f); }
  // Mouse events carry window coordinates: y down.
  static void mouse(Uint32 type, float x, float y) {
    // Motion and button events keep their position in different members of the SDL union, so each
    // kind is filled separately. Callers pass y up and the subtraction turns it into window y: 680
    // becomes 960 - 680 = 280. The event is only queued here; nothing reacts until the next
    // frame().
    SDL_Event e{};
    if (type == SDL_MOUSEMOTION) {
      e.type = type;
      e.motion.x = static_cast<int>(x);
      e.motion.y = static_cast<int>(960 - y);
    } else {
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(x);
      e.button.y = static_cast<int>(960 - y);
    }
    SDL_PushEvent(&e);
  }
  // Press and release go through separate frames, so the pressed state exists for one whole frame
  // before the release is seen.
  void tap(float x, float y) {
    mouse(SDL_MOUSEBUTTONDOWN, x, y);
    frame();
    mouse(SDL_MOUSEBUTTONUP, x, y);
    frame();
  }
  GameObject* obj(const char* name) { return rt.find(name); }

  Runtime rt;
  // Both pointers are borrowed from the scene held by rt and are set in SetUp; they must not be
  // used once their objects are destroyed.
  EventSystem* events = nullptr;
  ClickProbe* probe = nullptr;
};

// Points go straight to the event system's raycast with y up, so no event or frame is needed for
// the table. The edge cases sit one or two pixels either side of the button's left edge at x =
// 170.
TEST_F(Menu, HitTestsFindTheTopmostRaycastTarget) {
  struct Case {
    glm::vec2 screen;
    const char* graphic;  // null: nothing
  };
  const Case cases[] = {
      {{270, 680}, "play"},    // centre of the button
      {{171, 631}, "play"},    // just inside its corner
      {{168, 680}, "back"},    // just outside: the backdrop under it
      {{420, 480}, "back"},    // the ghost image does not take pointer input
      {{270, 280}, "locked"},  // a non-interactable button still covers its area
      {{270, 10}, "back"},     // the backdrop spans the whole reference area
  };
  for (const Case& c : cases) {
    Graphic* g = events->raycast(c.screen);
    ASSERT_NE(g, nullptr) << c.graphic;
    EXPECT_EQ(g->gameObject().name, c.graphic);
  }
  // The raycast yields a graphic, and controlOf turns that into the button that would receive the
  // press.
  EXPECT_EQ(EventSystem::controlOf(events->raycast({270, 680})),
            obj("play")->getComponent<Button>());

  // Without the backdrop only the ghost image is left at (420, 480), so the result must be null.
  // The pointer query, unlike raycast, depends on the last processed mouse position, hence a
  // motion event and a frame before each check.
  obj("back")->SetActive(false);
  EXPECT_EQ(events->raycast({420, 480}), nullptr);
  mouse(SDL_MOUSEMOTION, 420, 480);
  frame();
  EXPECT_FALSE(events->IsPointerOverGameObject());
  mouse(SDL_MOUSEMOTION, 270, 700);
  frame();
  EXPECT_TRUE(events->IsPointerOverGameObject());
}

// SDL gives finger positions as fractions of the window with y down, so the point (270, 680)
// becomes (0.5, 280 / 960). The query takes the id that Input reports for the touch, which the
// test reads back instead of assuming it equals SDL's 9001. The next id belongs to no finger and
// must give false.
TEST_F(Menu, FingersAreAskedAboutByTheirId) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 9001;
  e.tfinger.x = 270.0f / 540.0f;
  e.tfinger.y = (960.0f - 680.0f) / 960.0f;
  SDL_PushEvent(&e);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  const int id = Input::getTouch(0).fingerId;
  EXPECT_TRUE(events->IsPointerOverGameObject(id));
  EXPECT_FALSE(events->IsPointerOverGameObject(id + 1));
}

// picked starts at -1 and plays at 0, so the values 3 and 1 show that both probe operations ran
// from a single tap.
TEST_F(Menu, APressedAndReleasedButtonIsSelectedAndCallsItsActions) {
  tap(270, 680);
  EXPECT_EQ(events->currentSelectedGameObject(), obj("play"));
  EXPECT_EQ(probe->plays, 1);
  EXPECT_EQ(probe->picked, 3);
  EXPECT_FALSE(rt.find("panel"));  // SetActive(false) through the action

  // A press on no control clears the selection before any update sees the frame.
  obj("back")->SetActive(false);
  mouse(SDL_MOUSEBUTTONDOWN, 20, 20);
  frame();
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  // The probe copies the selection during its own update, so null here proves the selection was
  // cleared earlier in the same frame, not merely by its end.
  EXPECT_EQ(probe->selectedAtUpdate, nullptr);
  mouse(SDL_MOUSEBUTTONUP, 20, 20);
  frame();
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// A click needs the press and the release on the same usable button. The first tap brings plays to
// 1, and every later step must leave it there.
TEST_F(Menu, ReleasingElsewhereOrOnALockedButtonClicksNothing) {
  tap(270, 680);
  ASSERT_EQ(probe->plays, 1);

  // Pressing the selected button again keeps it selected while held.
  mouse(SDL_MOUSEBUTTONDOWN, 270, 680);
  frame();
  EXPECT_EQ(events->currentSelectedGameObject(), obj("play"));
  EXPECT_TRUE(obj("play")->getComponent<Button>()->pressed());
  mouse(SDL_MOUSEBUTTONUP, 20, 20);  // dragged off
  frame();
  EXPECT_EQ(probe->plays, 1);
  EXPECT_FALSE(obj("play")->getComponent<Button>()->pressed());

  tap(270, 280);  // the locked button is a surface, not a control: selection goes
  EXPECT_EQ(probe->plays, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

  // This switches off the component itself, a different path from the locked button's interactable
  // flag, with the same outcome: no click and no selection.
  obj("play")->getComponent<Button>()->setEnabled(false);
  tap(270, 680);
  EXPECT_EQ(probe->plays, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// All 200 events are queued before the first frame, and four frames then work through them. At
// least one tap must get through, while the bound of 2 shows that the burst is not turned into one
// click per queued pair.
TEST_F(Menu, ManyTapsInOneFrameClickAtMostOncePerFrame) {
  for (int i = 0; i < 100; ++i) {
    mouse(SDL_MOUSEBUTTONDOWN, 270, 680);
    mouse(SDL_MOUSEBUTTONUP, 270, 680);
  }
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_GE(probe->plays, 1);
  EXPECT_LE(probe->plays, 2);
}

// The selection must read as null after the destroy and a frame, since a kept pointer would refer
// to an object that no longer exists.
TEST_F(Menu, SelectionForgetsADestroyedControl) {
  tap(270, 680);
  rt.destroy(*obj("play"));
  frame();
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// The canvas keeps the whole reference area on screen and centred.
TEST(Canvas, ScalesByTheSmallerRatioAndCentres) {
  struct Case {
    int w, h;
    float scale;
  };
  // The reference area is 1080 x 1920. For 1080 x 1080 the ratios are 1 and 0.5625, and the
  // smaller wins. The area's top-left corner then lands at x = 540 - 540 * 0.5625 = 236.25 and y =
  // 0, leaving equal margins left and right.
  const Case cases[] = {
      {540, 960, 0.5f}, {1080, 1080, 0.5625f}, {2160, 1920, 1.0f}, {1, 1, 1.0f / 1920}};
  for (const Case& c : cases) {
    Runtime rt;
    Screen::setSize(c.w, c.h);
    auto& canvasObj = rt.createObject("canvas");
    auto& canvas = canvasObj.addComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), c.scale);
    const glm::vec4 corner = canvas.canvasToWindow() * glm::vec4(-540, 960, 0, 1);
    EXPECT_NEAR(corner.x, static_cast<float>(c.w) * 0.5f - 540 * c.scale, 1e-3f);
    EXPECT_NEAR(corner.y, static_cast<float>(c.h) * 0.5f - 960 * c.scale, 1e-3f);
  }
}

// Each quad has four consecutive vertices, and the first two are taken as the left and right ends
// of one horizontal edge. The quad must exist, as the index is not checked.
float quadWidth(const DrawList& list, size_t quad) {
  return list.vertices()[quad * 4 + 1].position.x - list.vertices()[quad * 4].position.x;
}

TEST(Canvas, FillAmountCutsTheImageFromTheRightAndPressedButtonsShrink) {
  Runtime rt;
  // This size gives a scale of 1, so canvas units and window pixels are the same number in the
  // checks below.
  Screen::setSize(1080, 1920);
  auto& canvasObj = rt.createObject("canvas");
  auto& canvas = canvasObj.addComponent<Canvas>();
  auto& bar = rt.createObject("bar", &canvasObj.transform());
  bar.addComponent<RectTransform>().size = {400, 50};
  auto& image = bar.addComponent<Image>();
  DrawList list;
  // A fill of 7 must draw like 1, giving a width of 400, and 0.25 gives 100. At 0 no quad is
  // produced at all, so the loop moves on before reading vertices that do not exist.
  for (float fill : {1.0f, 0.25f, 0.0f, 7.0f}) {
    image.fillAmount = fill;
    list.clear();
    canvas.drawOverlay(list);
    const float want = 400.0f * std::min(fill, 1.0f);
    if (want == 0.0f) {
      EXPECT_TRUE(list.vertices().empty());
      continue;
    }
    EXPECT_FLOAT_EQ(quadWidth(list, 0), want);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 540 - 200);  // anchored at the left
  }
  image.fillAmount = 1.0f;
  auto& button = bar.addComponent<Button>();
  button.setPressed(true);
  list.clear();
  canvas.drawOverlay(list);
  EXPECT_FLOAT_EQ(quadWidth(list, 0), 400.0f * Button::kPressedScale);
  // The point is one pixel inside the unpressed right edge at 540 + 200. Pressing shrinks only the
  // drawing, so a finger near the edge does not lose the button it is holding.
  EXPECT_TRUE(elementContains(bar, canvas.canvasToWindow(), {540 + 199, 960}));  // hits unscaled
}

TEST(Text, RasterisesWithTheFontAndRedrawsOnlyWhenItChanges) {
  Runtime rt;
  Screen::setSize(540, 960);
  auto& canvasObj = rt.createObject("canvas");
  auto& canvas = canvasObj.addComponent<Canvas>();
  auto& label = rt.createObject("label", &canvasObj.transform()).addComponent<Text>();
  label.font = Font::load(SALON_FONT);
  ASSERT_NE(label.font, nullptr);
  label.text = "Hello";
  label.fontSize = 80;
  DrawList list;
  canvas.drawOverlay(list);
  ASSERT_EQ(list.batches().size(), 1u);
  // The texture's address serves as its identity: an unchanged label must hand back the same one
  // on the second draw.
  Texture* first = list.batches()[0].texture;
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->height(), 40, 15);  // rasterised at the screen size: 80 units * 0.5
  list.clear();
  canvas.drawOverlay(list);
  EXPECT_EQ(list.batches()[0].texture, first);
  // The width is copied before the outline is set, because the redraw may replace the texture that
  // first points to.
  const int plainWidth = first->width();
  label.outline = 6;
  list.clear();
  canvas.drawOverlay(list);
  EXPECT_GT(list.batches()[0].texture->width(), plainWidth);
}

// At this size the scale is 0.5, so the 400 x 300 element covers 200 x 150 pixels centred on the
// screen, and its top is at 480 - 75 = 405. Scroll values are in canvas units and are clamped by
// the draw, which writes the result back into label.scroll.
TEST(Text, WrappedTextShowsItsTopInsideTheElementAndScrollsWithinItsLength) {
  Runtime rt;
  Screen::setSize(540, 960);
  auto& canvasObj = rt.createObject("canvas");
  auto& canvas = canvasObj.addComponent<Canvas>();
  auto& element = rt.createObject("notice", &canvasObj.transform());
  element.addComponent<RectTransform>().size = {400, 300};
  auto& label = element.addComponent<Text>();
  label.font = Font::load(SALON_FONT);
  ASSERT_NE(label.font, nullptr);
  label.wrap = true;
  label.fontSize = 50;
  for (int i = 0; i < 12; ++i) label.text += "many words that will not fit on one line ";
  DrawList list;
  canvas.drawOverlay(list);
  ASSERT_EQ(list.batches().size(), 1u);
  const Texture* tex = list.batches()[0].texture;
  EXPECT_LE(tex->width(), 200);  // broken at the element's 400 units = 200 pixels
  EXPECT_GT(label.maxScroll(), 300.0f);
  // The quad covers the element's height exactly, from its top.
  float top = 1e9f, bottom = -1e9f;
  // Window y runs down, so the smallest y is the top.
  for (const auto& v : list.vertices()) {
    top = std::min(top, v.position.y);
    bottom = std::max(bottom, v.position.y);
  }
  EXPECT_NEAR(bottom - top, 150.0f, 1.0f);
  EXPECT_NEAR(top, 480.0f - 75.0f, 1.0f);
  label.scroll = 1e6f;
  list.clear();
  canvas.drawOverlay(list);
  EXPECT_FLOAT_EQ(label.scroll, label.maxScroll());
  label.scroll = -5.0f;
  list.clear();
  canvas.drawOverlay(list);
  EXPECT_FLOAT_EQ(label.scroll, 0.0f);
}

// Window-pixel bounds of quad `quad` of a draw list: left, top, right, bottom.
glm::vec4 quadBounds(const DrawList& list, size_t quad) {
  // The box starts inside out so that the first vertex replaces all four sides; the result does
  // not depend on vertex order.
  glm::vec4 b{1e9f, 1e9f, -1e9f, -1e9f};
  for (size_t i = quad * 4; i < quad * 4 + 4; ++i) {
    const glm::vec2 p = list.vertices()[i].position;
    b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
  }
  return b;
}

// The shapes cover the reference ratio, a wider screen, a taller one and landscape. At 1280 x 720
// the scale is 0.375, so the 120-unit home button is a 45-pixel box in the top-left corner, while
// the free element starts at x = 640 - 360 * 0.375 = 505.
TEST(Canvas, AnchoredElementsKeepToTheScreensEdgesOnEveryShape) {
  for (const glm::ivec2 shape : {glm::ivec2(540, 960), glm::ivec2(768, 1024), glm::ivec2(540, 1200),
                                 glm::ivec2(1280, 720)}) {
    SCOPED_TRACE(std::to_string(shape.x) + "x" + std::to_string(shape.y));
    const glm::vec2 screen(shape);
    Runtime rt;
    Screen::setSize(shape.x, shape.y);
    auto& canvasObj = rt.createObject("canvas");
    auto& canvas = canvasObj.addComponent<Canvas>();
    auto element = [&](const char* name, glm::vec2 at, glm::vec2 size) -> GameObject& {
      auto& o = rt.createObject(name, &canvasObj.transform());
      o.transform().localPosition = glm::vec3(at, 0.0f);
      o.addComponent<RectTransform>().size = size;
      o.addComponent<Image>();
      return o;
    };
    auto& back = element("back", {0, 0}, {1080, 1920});
    back.addComponent<ScreenAnchor>().stretchWidth = true;
    back.getComponent<ScreenAnchor>()->stretchHeight = true;
    // An anchor at the reference area's top-left corner, with a button inside it.
    auto& corner = rt.createObject("corner", &canvasObj.transform());
    corner.transform().localPosition = {-540, 960, 0};
    corner.addComponent<ScreenAnchor>().edge = {-1, 1};
    auto& home = element("home", {0, 0}, {120, 120});
    home.transform().setParent(&corner.transform(), false);
    // Set after the reparenting, so it is relative to the corner anchor: half the button's size
    // right and down puts its own top-left corner exactly on the anchor.
    home.transform().localPosition = {60, -60, 0};
    auto& band = element("band", {0, -900}, {1080, 120});
    band.addComponent<ScreenAnchor>().edge = {0, -1};
    band.getComponent<ScreenAnchor>()->stretchWidth = true;
    element("free", {-300, 900}, {120, 120});

    DrawList list;
    canvas.drawOverlay(list);
    // Four images give four quads in hierarchy order: back, home, band, free. The corner object
    // has no image and adds none, so home takes index 1 through its parent's place.
    ASSERT_EQ(list.vertices().size(), 4u * 4u);
    const float s = canvas.scaleFactor();
    const glm::vec4 backdrop = quadBounds(list, 0), homeBox = quadBounds(list, 1),
                    bottom = quadBounds(list, 2), free = quadBounds(list, 3);
    EXPECT_NEAR(backdrop.x, 0, 0.01f);
    EXPECT_NEAR(backdrop.y, 0, 0.01f);
    EXPECT_NEAR(backdrop.z, screen.x, 0.01f);
    EXPECT_NEAR(backdrop.w, screen.y, 0.01f);
    EXPECT_NEAR(homeBox.x, 0, 0.01f);
    EXPECT_NEAR(homeBox.y, 0, 0.01f);
    EXPECT_NEAR(homeBox.z, 120 * s, 0.01f);
    EXPECT_NEAR(bottom.x, 0, 0.01f);  // side to side, at its own height, on the bottom edge
    EXPECT_NEAR(bottom.z, screen.x, 0.01f);
    EXPECT_NEAR(bottom.w - bottom.y, 120 * s, 0.01f);
    EXPECT_NEAR(bottom.w, screen.y, 0.01f);
    // Unanchored, it stays in the reference area, centred on the screen.
    EXPECT_NEAR(free.x, screen.x / 2 - 360 * s, 0.01f);
    EXPECT_NEAR(free.y, screen.y / 2 - 960 * s, 0.01f);
    // The canvas takes window pixels with y down, unlike the event system's raycast, so (2, 2) is
    // the top-left corner. Home must win over the backdrop that also covers it.
    EXPECT_EQ(canvas.raycast({2, 2}), home.getComponent<Image>());
    // Where an element's middle is drawn, as the hit tests see it; none for the hidden and for
    // what is not on a canvas.
    const std::optional<glm::vec2> homeAt = elementCentreInWindow(home);
    ASSERT_TRUE(homeAt);
    EXPECT_NEAR(homeAt->x, 60 * s, 0.01f);
    EXPECT_NEAR(homeAt->y, 60 * s, 0.01f);
    EXPECT_EQ(canvasOf(home), &canvas);
    // Only the parent is switched off; home must count as hidden through it.
    corner.SetActive(false);
    EXPECT_FALSE(elementCentreInWindow(home));
    EXPECT_FALSE(elementCentreInWindow(rt.createObject("world")));
  }
}

TEST(Canvas, TintsAndButtonsThatCannotBePressedDimTheirWholeSubtree) {
  Runtime rt;
  Screen::setSize(540, 960);
  auto& canvasObj = rt.createObject("canvas");
  auto& canvas = canvasObj.addComponent<Canvas>();
  auto& button = rt.createObject("rate", &canvasObj.transform());
  button.addComponent<Image>().color = {1.0f, 0.5f, 1.0f, 1.0f};
  auto& press = button.addComponent<Button>();
  // The star lies over the button's centre, so it opts out of raycasts to let the last check reach
  // the button's image.
  rt.createObject("star", &button.transform()).addComponent<Image>().raycastTarget = false;
  // Vertex 0 belongs to the button's own image and vertex 4 to the star, its child, so the pair
  // shows whether a tint reaches the subtree.
  auto colours = [&] {
    DrawList list;
    canvas.drawOverlay(list);
    return std::pair{list.vertices()[0].color, list.vertices()[4].color};
  };
  const Color32 dimWhite = toColor32(Button::kDisabledTint);
  const Color32 dimPink = toColor32(Color(1.0f, 0.5f, 1.0f, 1.0f) * Button::kDisabledTint);
  EXPECT_EQ(colours(), std::pair(Color32{255, 128, 255, 255}, Color32{255, 255, 255, 255}));
  press.setEnabled(false);
  EXPECT_EQ(colours(), std::pair(dimPink, dimWhite));
  press.setEnabled(true);
  press.interactable = false;
  EXPECT_EQ(colours(), std::pair(dimPink, dimWhite));
  press.interactable = true;
  // Tints multiply down the tree: pink (1, 0.5, 1) times (0.5, 1, 1) is (0.5, 0.5, 1), and 0.5 *
  // 255 rounds to 128.
  canvasObj.addComponent<UiTint>().color = {0.5f, 1.0f, 1.0f, 1.0f};
  EXPECT_EQ(colours(), std::pair(Color32{128, 128, 255, 255}, Color32{128, 255, 255, 255}));
  // A transparent image is not drawn, and still takes presses.
  button.getComponent<Image>()->color.w = 0.0f;
  DrawList list;
  canvas.drawOverlay(list);
  EXPECT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(canvas.raycast({270, 480}), button.getComponent<Image>());
}

TEST(ScrollText, ItsBarAndFadesShowWhereTheTextIsCut) {
  Runtime rt;
  Screen::setSize(540, 960);
  auto& canvasObj = rt.createObject("canvas");
  auto& canvas = canvasObj.addComponent<Canvas>();
  auto& notice = rt.createObject("notice", &canvasObj.transform());
  notice.addComponent<RectTransform>().size = {400, 300};
  auto& label = notice.addComponent<Text>();
  label.font = Font::load(SALON_FONT);
  ASSERT_NE(label.font, nullptr);
  label.wrap = true;
  for (int i = 0; i < 12; ++i) label.text += "many words that will not fit on one line ";
  auto& scroller = notice.addComponent<ScrollText>();
  auto& track = rt.createObject("track", &canvasObj.transform());
  track.addComponent<RectTransform>().size = {20, 300};
  // The scroller is given only the thumb; the track it shows or hides is the thumb's parent.
  scroller.thumb = &rt.createObject("thumb", &track.transform());
  scroller.thumb->addComponent<RectTransform>().size = {20, 100};
  scroller.fadeTop = &rt.createObject("fadeTop", &canvasObj.transform());
  scroller.fadeBottom = &rt.createObject("fadeBottom", &canvasObj.transform());
  // The draw has to come before update(), which relies on the text length and the clamped scroll
  // that the draw leaves behind.
  auto show = [&](float scroll) {
    label.scroll = scroll;
    DrawList list;
    canvas.drawOverlay(list);  // measures the text
    scroller.update();
    return std::tuple{track.activeSelf(), scroller.thumb->transform().localPosition.y,
                      scroller.fadeTop->activeSelf(), scroller.fadeBottom->activeSelf()};
  };
  // The thumb can move (300 - 100) / 2 = 100 units either way from the track's middle: +100 at the
  // start of the text, -100 at its end. A fade shows only on a side where text is cut off.
  EXPECT_EQ(show(0.0f), std::tuple(true, 100.0f, false, true));
  EXPECT_EQ(show(1e6f), std::tuple(true, -100.0f, true, false));
  // maxScroll() can be halved here because the earlier calls have already measured this text.
  const auto [shown, middle, top, bottom] = show(label.maxScroll() / 2);
  EXPECT_NEAR(middle, 0.0f, 0.01f);
  EXPECT_TRUE(top && bottom);
  label.text = "Short.";
  // The new text fits, so nothing scrolls, and the track and both fades must go.
  EXPECT_EQ(std::get<0>(show(0.0f)), false);
  EXPECT_FALSE(scroller.fadeTop->activeSelf() || scroller.fadeBottom->activeSelf());
}

}  // namespace
}  // namespace eng
