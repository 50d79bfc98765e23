#pragma once
// The bubble spawner: while the soap tool is chosen (Alpha), rubbing the hair puts soap bubbles
// from a pool under the finger, one wherever no bubble placed since the last emptying covers
// the finger yet. The pool is used in turn, so a bubble taken again moves to its new place.

#include <vector>

#include "engine/core/component.h"

namespace salon {

class ShowBubbles : public eng::Component {
 public:
  static constexpr float kBubbleScale = 0.5f;
  static constexpr float kPopSeconds = 0.2f;
  static constexpr int kBubbleLoop = 3;  // into the sound service's LoopSound

 private:
  int counter = 0;  // the pool bubble used last

 public:
  std::vector<eng::GameObject*> Buubles;  // the pool, each with a SpriteRenderer
  /// Where bubbles may appear, each with a SpriteRenderer. A hidden area (another character's
  /// hair) takes none.
  std::vector<eng::GameObject*> HAirs;
  /// Placed since the list was last emptied; a pool bubble may be in it more than once.
  std::vector<eng::GameObject*> GeneratingBubbles;
  bool Alpha = false;  // spawning on: the soap tool

  /// Forgets the bubbles placed so far; they stay where they are, visible.
  void removeAllObjects();

  void update() override;

 private:
  bool covered(glm::vec3 p) const;
  void place(glm::vec3 p);
};

}  // namespace salon
