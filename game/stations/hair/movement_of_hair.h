#pragma once
// One hair strand: a sprite whose pivot is its root. Every frame it watches the finger and does
// what the tool switched on by the hair station asks: the comb turns it after the finger and
// stretches or shortens it, the dryer blows it away from the finger and restores its length,
// oil makes it grow, the scissors cut it, the shower straightens it and lets it regain its
// length, and a hair colour swaps its sprite. Length is the local y scale, direction the
// rotation about z. Each tool keeps its loop sound running while it works.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace salon {

class MovementOFHair : public eng::Component {
 public:
  /// Local y scale per second of growing and shrinking.
  static constexpr float kGrowRate = 0.55f;
  /// The comb's first stretch sets the length to the finger's distance over this.
  static constexpr float kCombReach = 6.6f;
  /// The comb stretches only lengths above this, and shortens none below kCombShortest.
  static constexpr float kCombStretchFrom = 0.35f;
  static constexpr float kCombShortest = 0.2f;
  /// Indices into the sound service's LoopSound.
  enum Loop { kShowerLoop = 0, kScissorsLoop = 1, kDryerLoop = 2, kColourLoop = 4, kOilLoop = 5 };

 private:
  glm::vec3 location{0.0f};  // the finger's world point this frame, z 0

 public:
  bool CombingWorking = false;
  bool DryerWorking = false;
  bool ScalingWorking = false;  // oil
  bool CuttingWorking = false;
  bool SoapRemoval = false;  // shower
  bool Coloring = false;
  int ColorNumber = 0;  // into CollectionofHairsSprite
  float MinimumY = 0.3f;
  float MaximumY = 1.6f;
  /// The reference length: moved by oil and scissors; comb and shower grow up to it, the dryer
  /// restores it.
  glm::vec3 PresentSCale{1.0f};
  glm::vec3 PrePosition{0.0f};  // the finger at the press or at the last comb step
  std::vector<std::shared_ptr<eng::Sprite>> CollectionofHairsSprite;

 private:
  float preDist = 0.0f;  // strand to finger at the last comb step; 0 after each press
  bool Out = false;      // the comb has stretched the strand during this press

 public:
  void start() override;
  void update() override;

 private:
  bool fingerOver() const;
  void grow(float dt);
  void shrink(float dt);
  void comb(float dt);
  void dry();
  void oil(float dt);
  void cut(float dt);
  void rinse(float dt);
  void colour();
};

}  // namespace salon
