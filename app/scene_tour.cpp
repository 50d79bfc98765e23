#include "app/scene_tour.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace app {

namespace {

// Whether `count` pixels from `first`, `stride` bytes apart, all match the first one.
bool flat(const std::uint8_t* first, int count, std::ptrdiff_t stride, int tolerance) {
  // Comparing with the first pixel, not the neighbour, keeps a slow gradient from passing: with
  // steps of 1 and tolerance 2, the fourth pixel already differs by 3.
  for (int i = 1; i < count; ++i)
    for (int c = 0; c < 4; ++c)
      if (std::abs(first[i * stride + c] - first[c]) > tolerance) return false;
  return true;
}

// The element's size times its scale and its UI parents' scales, up to its canvas; none (0)
// when it is not under a canvas.
glm::vec2 sizeOnCanvas(const eng::GameObject& button) {
  // The canvas test comes before the multiplication, so the canvas's own scale is left out. A
  // 200-unit button at scale 0.5 under a parent at 1.2 gives 120. Absolute values keep mirrored
  // elements from measuring negative.
  glm::vec2 size = glm::abs(eng::elementSize(button));
  for (const eng::Transform* t = &button.transform(); t; t = t->parent()) {
    if (t->gameObject().getComponent<eng::Canvas>()) return size;
    size *= glm::abs(glm::vec2(t->localScale));
  }
  return glm::vec2(0.0f);
}

std::string show(glm::vec2 v) {
  return eng::numberText(v.x) + " x " + eng::numberText(v.y);
}

// A box in window pixels, y down.
struct Box {
  glm::vec2 lo{1e30f}, hi{-1e30f};
  void add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bool overlaps(const Box& o) const {
    return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
  }
  bool valid() const { return lo.x <= hi.x; }
};

Box windowBox(const eng::Camera& camera, const eng::Bounds& b) {
  Box box;
  const float h = static_cast<float>(eng::Screen::height());
  for (const glm::vec3 corner : {b.min(), b.max()}) {
    const glm::vec3 s = camera.worldToScreenPoint(corner);
    box.add({s.x, h - s.y});
  }
  return box;
}

// The figure's face and the strands that hang beside it, as the character prefabs name them
// (the back hair's picture has room around the hair, too much to tell a touch by).
bool figureTop(const std::string& name) {
  return name == "Head" || name.rfind("Strand", 0) == 0;
}

// Under an anchor to the left or right edge: a side panel, which must leave her room. A tray
// at the bottom edge may lie over her body.
bool besideHer(const eng::GameObject& element) {
  for (const eng::Transform* t = &element.transform(); t; t = t->parent())
    if (const auto* a = t->gameObject().getComponent<eng::ScreenAnchor>(); a && a->edge.x != 0.0f)
      return true;
  return false;
}

}  // namespace

std::vector<std::string> layoutProblems(const eng::Runtime& rt) {
  std::vector<std::string> out;
  const eng::Camera* camera = eng::Camera::main();
  const Box screen{
      {0.0f, 0.0f},
      {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())}};
  std::vector<Box> figure;
  for (const eng::GameObject* o : rt.objects()) {
    const auto* sprite = o->getComponent<eng::SpriteRenderer>();
    if (!camera || !sprite || !sprite->enabled() || !sprite->sprite || !o->activeInHierarchy())
      continue;
    const Box box = windowBox(*camera, sprite->bounds());
    if (sprite->sortingLayerName == "Character" && figureTop(o->name)) figure.push_back(box);
    if (sprite->sortingLayerName == "Background" || sprite->sortingLayerName == "Character")
      continue;  // the room runs on past the edges; the figure stands in the play area
    // Peeking in: less than half of it on the screen. A prop put away has none in sight;
    // furniture as wide as the play area or wider (a counter) runs on past the edges.
    const glm::vec3 world = sprite->bounds().size();
    if (world.x >= kPlayArea.x || world.y >= kPlayArea.y) continue;
    const glm::vec2 size = box.hi - box.lo;
    const glm::vec2 in = glm::max(glm::min(box.hi, screen.hi) - glm::max(box.lo, screen.lo), 0.0f);
    if (in.x * in.y > 0.0f && in.x * in.y < 0.5f * size.x * size.y)
      out.push_back("prop \"" + o->name + "\" peeks in at the screen's edge");
  }
  for (const eng::GameObject* o : rt.objects()) {
    const eng::Canvas* canvas = o->getComponent<eng::Canvas>();
    if (!canvas || !o->activeInHierarchy()) continue;
    const float margin = kBottomMargin * canvas->scaleFactor();
    canvas->forEachElement([&](eng::GameObject& e, const glm::mat4& m) {
      const auto* button = e.getComponent<eng::Button>();
      const auto* image = e.getComponent<eng::Image>();
      const bool control = button && button->enabled();
      // A panel's picture counts as much as its buttons; the hints' hand and ring may point.
      const bool panel =
          image && image->enabled() && image->sprite && image->sprite->name.rfind("fx/", 0) != 0;
      if (!control && !panel) return;
      const glm::vec2 half = glm::abs(eng::elementSize(e)) * 0.5f;
      Box box;
      for (const glm::vec2 c : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, half.y),
                                glm::vec2(-half.x, half.y), glm::vec2(half.x, -half.y)})
        box.add(glm::vec2(m * glm::vec4(c, 0.0f, 1.0f)));
      if (!box.overlaps(screen)) return;                     // slid away
      if (box.hi.y - box.lo.y > screen.hi.y * 0.5f) return;  // a backdrop or a tap anywhere
      if (control && box.hi.y > screen.hi.y - margin)
        out.push_back("button \"" + e.name + "\" is in the bottom margin");
      if (!besideHer(e)) return;
      for (const Box& part : figure)
        if (box.overlaps(part)) {
          out.push_back("\"" + e.name + "\" presses against the figure's head or hair");
          break;
        }
    });
  }
  return out;
}

std::vector<std::string> flatEdges(const std::vector<std::uint8_t>& rgba, int width, int height,
                                   int tolerance) {
  std::vector<std::string> out;
  if (width < 1 || height < 1 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return out;
  // For 540 x 960 a row is 2160 bytes, so the top row starts at 959 * 2160 and the right column at
  // 539 * 4.
  const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * 4;
  const std::uint8_t* p = rgba.data();
  if (flat(p, width, 4, tolerance)) out.push_back("bottom");
  if (flat(p + (height - 1) * row, width, 4, tolerance)) out.push_back("top");
  if (flat(p, height, row, tolerance)) out.push_back("left");
  if (flat(p + (width - 1) * 4, height, row, tolerance)) out.push_back("right");
  return out;
}

std::vector<TouchTarget> smallTouchTargets(const eng::Runtime& rt) {
  std::vector<TouchTarget> out;
  for (const eng::GameObject* o : rt.objects()) {
    if (!o->getComponent<eng::Button>()) continue;
    const glm::vec2 size = sizeOnCanvas(*o);
    if (size == glm::vec2(0.0f)) continue;
    if (size.x < kMinTouchTarget || size.y < kMinTouchTarget) out.push_back({o->name, size});
  }
  return out;
}

void SceneTour::fail(const std::string& what) {
  ++failures_;
  eng::logError("tour: " + name_ + ": " + what);
}

bool SceneTour::loadNext(eng::Runtime& rt, int from) {
  const auto& list = rt.buildList();
  for (int i = from; i < static_cast<int>(list.size()); ++i) {
    if (list[static_cast<size_t>(i)].empty()) continue;
    index_ = i;
    name_ = std::to_string(i) + "_" +
            std::filesystem::path(list[static_cast<size_t>(i)]).stem().string();
    ran_ = 0;
    ++scenes_;
    log_->clear();
    if (!rt.loadSceneNow(i)) {
      fail("the scene could not be loaded");
      continue;
    }
    for (const TouchTarget& t : smallTouchTargets(rt))
      fail("button \"" + t.name + "\" is " + show(t.size) + " UI units, under " +
           std::to_string(static_cast<int>(kMinTouchTarget)) + " on a side");
    return true;
  }
  return false;
}

bool SceneTour::begin(eng::Runtime& rt) {
  log_ = std::make_unique<eng::LogCapture>(true);
  return loadNext(rt, 0);
}

void SceneTour::shown(eng::Runtime& rt, const Shoot& shoot, const Read& read) {
  shoot(name_);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!read(rgba, w, h)) {
    fail("the screen could not be read");
  } else {
    for (const std::string& edge : flatEdges(rgba, w, h))
      fail("the " + edge + " edge of the screen is one flat colour");
  }
  for (const std::string& problem : layoutProblems(rt)) fail(problem);
  std::vector<std::string> logged;  // taken first: each failure is a line of its own
  for (const eng::LogLine& line : log_->lines())
    if (line.level != eng::LogLevel::Info && line.text.rfind("tour: ", 0) != 0)
      logged.push_back(line.text);
  for (const std::string& text : logged) fail("logged \"" + text + "\"");
  if (!checkRest_) return;
  quietSeconds_ = rt.rest().quietSeconds();
  rt.rest().setQuietSeconds(1e-3f);  // nobody touches a tour: it rests from the next frame
  still_ = 0;
}

bool SceneTour::resting(eng::Runtime& rt, bool presented) {
  const bool rests = rt.rest().resting();
  still_ = rests && !presented ? still_ + 1 : 0;
  if (still_ < kStillFrames && ran_ - std::max(frames_, 1L) < kRestFrames) return true;
  if (still_ < kStillFrames)
    fail(rests ? "at rest it still presents frames" : "its ambient loops do not come to a stop");
  rt.rest().setQuietSeconds(quietSeconds_);
  return false;
}

bool SceneTour::afterFrame(eng::Runtime& rt, const Shoot& shoot, const Read& read, bool presented) {
  ++ran_;
  const long shotAt = std::max(frames_, 1L);
  if (ran_ < shotAt) return true;
  if (ran_ == shotAt) {
    shown(rt, shoot, read);
    if (checkRest_) return true;
  } else if (resting(rt, presented)) {
    return true;
  }
  eng::logInfo("tour: " + name_ + " seen");
  return loadNext(rt, index_ + 1);
}

}  // namespace app
