#pragma once
// Tweens: a position, a scale or any float moved to a target over a duration, with an easing and
// a completion callback.
//
//   Tween::moveLocalY(button, 76.0f, 0.5f);
//   Tween::move(plate, {0, 0, 0}, 0.5f).onComplete([this] { CucumberPlacing(); });
//   Tween::value(bar, 0.0f, 1.0f, 2.0f, [img](float v) { img->fillAmount = v;
//   }).ease(Ease::Linear);
//
// A tween starts from the value its target has when the tween is made and counts its own time
// from the next frame on. It lands exactly on its target in the first frame in which its game
// time reaches the duration. A tween belongs to its object: it runs on while the object is
// inactive and dies, without its callback, once the object is destroyed. Tweens advance in the
// runtime's Tweens phase; callbacks of tweens that end in the same frame run in start order.
// Several tweens on the same value are not merged: the one started last writes last.

#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "engine/motion/easing.h"

namespace eng {

class GameObject;

enum class Space { World, Local };

namespace detail {
struct TweenState;
}

class Tween {
 public:
  static Tween move(GameObject& target, glm::vec3 to, float seconds, Space space = Space::World);
  static Tween moveX(GameObject& target, float to, float seconds, Space space = Space::World);
  static Tween moveY(GameObject& target, float to, float seconds, Space space = Space::World);
  static Tween moveZ(GameObject& target, float to, float seconds, Space space = Space::World);
  static Tween moveLocal(GameObject& target, glm::vec3 to, float seconds) {
    return move(target, to, seconds, Space::Local);
  }
  static Tween moveLocalX(GameObject& target, float to, float seconds) {
    return moveX(target, to, seconds, Space::Local);
  }
  static Tween moveLocalY(GameObject& target, float to, float seconds) {
    return moveY(target, to, seconds, Space::Local);
  }
  /// Local scale.
  static Tween scale(GameObject& target, glm::vec3 to, float seconds);
  /// Calls `set` with a value from `from` to `to` every frame; lives and dies with `owner`.
  static Tween value(GameObject& owner, float from, float to, float seconds,
                     std::function<void(float)> set);

  /// Quadratic ease-out unless set here.
  Tween& ease(Ease curve);
  /// Called once, after the target value is written; not called when the tween dies early.
  Tween& onComplete(std::function<void()> fn);
  /// False once the tween has ended, died or been killed.
  bool running() const;
  /// Stops the tween where it is, without its callback (a newer move of the same value
  /// replaces it).
  void kill();

 private:
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}
  static Tween start(GameObject& owner, float seconds, std::function<void(float)> apply);
  std::shared_ptr<detail::TweenState> state_;
};

}  // namespace eng
