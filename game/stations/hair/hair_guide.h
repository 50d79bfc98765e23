#pragma once
// Where the hair salon leads a child who waits: a hand on the next tool she has not used yet
// (soap, shower, dryer, comb, scissors, oil, colour, in that order; the colour's first swatch
// once the swatches are open), or on her hair when that tool is already in her hand; once every
// tool has worked on the hair, the arrow on shows. A tool counts as used after kUseSeconds with
// the finger on the hair. The hand comes kFirstHint after the salon opens and then after
// `Seconds` without a finger on the screen, and goes at the next touch. A finger on the hair
// before any tool is chosen gets an answer at once: a burst of sparkles, the strands under it
// wiggle, and the hand shows the first tool.

#include <vector>

#include "engine/core/component.h"
#include "engine/motion/particle_effect.h"

namespace salon {

class HairController;

class HairGuide : public eng::Component {
 public:
  static constexpr float kUseSeconds = 0.25f;
  static constexpr float kFirstHint = 1.0f;
  static constexpr float kWiggleSeconds = 0.6f;
  static constexpr float kWiggleDegrees = 14.0f;
  /// The tools in the order the hand shows them: the controller's first seven buttons.
  static constexpr int kTools = 7;
  static constexpr int kColour = 6;

  HairController* Controller = nullptr;
  eng::GameObject* Swatches = nullptr;    // the row of colours, open in the tool row's place
  eng::GameObject* HairArea = nullptr;    // with a 2D collider: where the finger is on her hair
  eng::GameObject* ToolHint = nullptr;    // a hint of the UI, moved under the control it shows
  eng::GameObject* HairHint = nullptr;    // a hint of the world, on her hair
  eng::GameObject* Next = nullptr;        // the arrow on, shown once every tool is used
  eng::ParticleEffect* Answer = nullptr;  // the sparkles for a finger without a tool
  float Seconds = 5.0f;

  void start() override;
  void update() override;
  void onDisable() override;

  /// The tool on now, by its place in the order; -1 before the first is chosen.
  int toolOn() const;
  /// The first tool not used yet; kTools once all are.
  int nextTool() const;

 private:
  void answer(glm::vec3 finger);
  void wiggle(float dt);
  void showHint();
  void hideHints();

  struct Wiggle {
    eng::Transform* strand;
    float turn;  // its rotation before
    float t;
  };
  std::vector<Wiggle> wiggles_;
  bool used_[kTools] = {};
  float usedFor_ = 0.0f;  // the finger on the hair with the tool on now
  float waited_ = 0.0f;
  bool answered_ = false;  // a finger without a tool: the hand at the lift, without the wait
};

}  // namespace salon
