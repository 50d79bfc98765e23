/*
 * Runs tweens as shared records. The public makers capture the value at the start in a closure,
 * start() wraps that in a TweenState, and one TweenList per runtime applies the eased progress in
 * the Tweens phase. The returned handle and the list share the record, so ease() and onComplete()
 * still take effect although the tween is already listed when they are chained. Killing a tween
 * only clears its `alive` flag; the list drops dead records at the end of a pass.
 */
#include "engine/motion/tween.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/runtime.h"

namespace eng {

namespace detail {
struct TweenState {
  ObjectId owner = 0;
  long startFrame = 0;
  double elapsed = 0.0;
  float duration = 0.0f;
  Ease curve = Ease::QuadraticOut;
  std::function<void(float)> apply;  // takes the eased progress, exactly 1 at the end
  std::function<void()> onComplete;
  bool alive = true;
};
}  // namespace detail

namespace {

using detail::TweenState;

// Frame times are floats summed in double; this absorbs their rounding against the duration.
constexpr double kEndSlack = 1e-6;

// Exact at both ends, unlike a + (b - a) * t.
template <class T>
T lerp(T a, T b, float t) {
  return a * (1.0f - t) + b * t;
}

class TweenList {
 public:
  void add(std::shared_ptr<TweenState> s) { tweens_.push_back(std::move(s)); }

  // Marks instead of erasing, because a callback inside advance() may destroy an object while the
  // loop is still indexing the list.
  void forget(const GameObject& object) {
    for (auto& s : tweens_)
      if (s->owner == object.id()) s->alive = false;
  }

  void advance(const Runtime& rt) {
    // Tweens started by a completion callback wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
      // Refers to the record, not to the vector's slot: a callback that starts a tween may
      // reallocate the vector.
      TweenState& s = *tweens_[i];
      if (!s.alive) continue;
      const GameObject* owner = rt.object(s.owner);
      // Must come before apply(): the move and scale closures hold a reference to the owner's
      // Transform.
      if (!owner || owner->pendingDestroy()) {
        s.alive = false;
        continue;
      }
      if (s.startFrame != rt.frameCount()) s.elapsed += rt.deltaTime();
      // A zero duration is done at once, so the division below never sees it. With 0.5 s and
      // frames of 0.1 s, the fifth counted frame ends the tween even if the sum falls a hair
      // short.
      const bool done = s.elapsed + kEndSlack >= s.duration;
      s.apply(done ? 1.0f : ease(s.curve, static_cast<float>(s.elapsed / s.duration)));
      if (!done) continue;
      // Cleared before the callback, so running() is already false inside it. If apply() killed
      // the tween in this last frame, onComplete is empty and nothing is called.
      s.alive = false;
      if (auto fn = std::move(s.onComplete)) fn();
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->alive; }),
                  tweens_.end());
  }

 private:
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

// The runtime's Tweens hook and destroy listener own the list, so it lives as long as the runtime.
TweenList& tweensOf(Runtime& rt) {
  // Weak, so the map does not keep a list alive; an expired entry, as when a new runtime reuses an
  // address, gets a fresh list.
  static std::unordered_map<const Runtime*, std::weak_ptr<TweenList>> lists;
  if (auto list = lists[&rt].lock()) return *list;
  auto list = std::make_shared<TweenList>();
  lists[&rt] = list;
  rt.setHook(Phase::Tweens, [list, &rt] { list->advance(rt); });
  rt.addDestroyListener([list](GameObject& o) { list->forget(o); });
  return *list;
}

// Writes one axis and leaves the other two as they stand each frame, so an x and a y tween can run
// together on one object.
std::function<void(float)> moveAxis(GameObject& target, int axis, float to, Space space) {
  Transform& t = target.transform();
  if (space == Space::Local) {
    const float from = t.localPosition[axis];
    return [&t, axis, from, to](float e) { t.localPosition[axis] = lerp(from, to, e); };
  }
  const float from = t.position()[axis];
  return [&t, axis, from, to](float e) {
    glm::vec3 p = t.position();
    p[axis] = lerp(from, to, e);
    t.setPosition(p);
  };
}

}  // namespace

Tween Tween::start(GameObject& owner, float seconds, std::function<void(float)> apply) {
  auto s = std::make_shared<TweenState>();
  s->owner = owner.id();
  s->startFrame = owner.runtime().frameCount();
  s->duration = seconds > 0.0f ? seconds : 0.0f;  // NaN too: it would never end
  s->apply = std::move(apply);
  tweensOf(owner.runtime()).add(s);
  return Tween(std::move(s));
}

Tween Tween::move(GameObject& target, glm::vec3 to, float seconds, Space space) {
  Transform& t = target.transform();
  if (space == Space::Local) {
    const glm::vec3 from = t.localPosition;
    return start(target, seconds, [&t, from, to](float e) { t.localPosition = lerp(from, to, e); });
  }
  // All three axes are written every frame, so an older single-axis tween on the same object is
  // overwritten while this one runs.
  const glm::vec3 from = t.position();
  return start(target, seconds, [&t, from, to](float e) { t.setPosition(lerp(from, to, e)); });
}

Tween Tween::moveX(GameObject& target, float to, float seconds, Space space) {
  return start(target, seconds, moveAxis(target, 0, to, space));
}

Tween Tween::moveY(GameObject& target, float to, float seconds, Space space) {
  return start(target, seconds, moveAxis(target, 1, to, space));
}

Tween Tween::moveZ(GameObject& target, float to, float seconds, Space space) {
  return start(target, seconds, moveAxis(target, 2, to, space));
}

Tween Tween::scale(GameObject& target, glm::vec3 to, float seconds) {
  Transform& t = target.transform();
  const glm::vec3 from = t.localScale;
  return start(target, seconds, [&t, from, to](float e) { t.localScale = lerp(from, to, e); });
}

Tween Tween::value(GameObject& owner, float from, float to, float seconds,
                   std::function<void(float)> set) {
  return start(owner, seconds, [from, to, set = std::move(set)](float e) {
    if (set) set(lerp(from, to, e));
  });
}

Tween& Tween::ease(Ease curve) {
  state_->curve = curve;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  state_->onComplete = std::move(fn);
  return *this;
}

bool Tween::running() const {
  return state_->alive;
}

// Dropping the callback also releases what it captured, even while a handle still holds the
// record.
void Tween::kill() {
  state_->alive = false;
  state_->onComplete = nullptr;
}

}  // namespace eng
