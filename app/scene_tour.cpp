#include "app/scene_tour.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace app {

namespace {

// Whether `count` pixels from `first`, `stride` bytes apart, all match the first one.
bool flat(const std::uint8_t* first, int count, std::ptrdiff_t stride, int tolerance) {
  for (int i = 1; i < count; ++i)
    for (int c = 0; c < 4; ++c)
      if (std::abs(first[i * stride + c] - first[c]) > tolerance) return false;
  return true;
}

// The element's size times its scale and its UI parents' scales, up to its canvas; none (0)
// when it is not under a canvas.
glm::vec2 sizeOnCanvas(const eng::GameObject& button) {
  glm::vec2 size = glm::abs(eng::elementSize(button));
  for (const eng::Transform* t = &button.transform(); t; t = t->parent()) {
    if (t->gameObject().getComponent<eng::Canvas>()) return size;
    size *= glm::abs(glm::vec2(t->localScale));
  }
  return glm::vec2(0.0f);
}

std::string show(glm::vec2 v) {
  std::ostringstream out;
  out << v.x << " x " << v.y;
  return out.str();
}

}  // namespace

std::vector<std::string> flatEdges(const std::vector<std::uint8_t>& rgba, int width, int height,
                                   int tolerance) {
  std::vector<std::string> out;
  if (width < 1 || height < 1 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return out;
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
