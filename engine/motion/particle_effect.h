#pragma once
// A particle effect: sprites emitted from the object in bursts and at a steady rate, flying
// in world space under gravity, growing or shrinking and changing colour over their life.
//
// One cycle of emission lasts `duration`; with `loop` the cycles repeat until stop(). A burst
// fires once per cycle, in the frame whose time span contains its time. Particles are
// simulated in world space: they stay where they were emitted when the object moves on, and
// they fly in the plane of the screen: an object tilted about x or y sprays the way it leans as
// seen from the camera.
// A looping effect that plays by itself (playOnAwake) only decorates (engine/core/rest.h): it
// moves at the ambient rate, and on a screen at rest it emits fewer and then no particles while
// the last ones live out their lifetime. One that code plays (a reward, stars under the finger)
// moves every frame.
// stop() ends the emission and lets the particles live out their lifetime; disabling the
// component (or deactivating its object) clears them. The random numbers come from `seed`,
// so that every headless run is the same. Each particle is drawn as an upright rectangle of the
// sprite (its size is the longer side, the sprite keeps its shape; a square of flat colour
// without one), tinted by its colour, in the effect's sorting layer.
//
// Variety per particle, all drawn from the seed: speed and size shrink by up to their
// variation, the start point lies anywhere in `emitArea`, one of `tints` (when given) multiplies
// the colour, and sideways sway (`wobble`) and a size pulse (`twinkle`) start at their own phase.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 10;
};

class ParticleEffect : public Renderer {
 public:
  /// Shortest cycle; a zero or negative duration means this.
  static constexpr float kMinDuration = 0.01f;
  /// Cycles emitted in one frame at most; a longer frame skips the rest.
  static constexpr int kMaxCyclesPerFrame = 8;

  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;       // seconds per emission cycle
  float emissionRate = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
  int maxParticles = 200;
  float lifetime = 1.0f;    // seconds
  float startSpeed = 2.0f;  // world units per second
  float direction = 90.0f;  // degrees from +x, counter-clockwise, turned with the object
  float spread = 30.0f;     // degrees: the full width of the cone around `direction`
  float gravity = 0.0f;     // world units per second squared, downwards
  float startSize = 0.2f;   // world units, the side of a particle's square
  float endSize = 0.2f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float speedVariation = 0.0f;  // 0..1: a particle's speed is down to (1 - this) of startSpeed
  float sizeVariation = 0.0f;   // 0..1: likewise for its size
  glm::vec2 emitArea{0.0f};     // world units: the upright box around the object to start in
  std::vector<Color> tints;     // one of them, at random, multiplies a particle's colour
  float wobble = 0.0f;          // world units: how far a particle sways sideways
  float wobbleRate = 1.0f;      // sways per second
  float twinkle = 0.0f;         // 0..1: how deep a particle's size pulses
  float twinkleRate = 2.0f;     // pulses per second
  int seed = 1;
  std::shared_ptr<Sprite> sprite;

  struct Particle {
    glm::vec3 position;  // world
    glm::vec2 velocity;
    float age;
    float scale;  // of the size, from sizeVariation
    Color tint;
    float phase;  // 0..1, of the wobble and the twinkle
  };

  /// Starts emitting from the start of a cycle; does nothing while the effect plays.
  void play();
  void stop();
  /// From play() until stop(), or until a cycle without loop has ended and its particles died.
  bool isPlaying() const { return playing_; }
  /// The live particles. Valid until the next update.
  const std::vector<Particle>& particles() const { return particles_; }
  /// Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  Color colorOf(const Particle& p) const;

  /// The box around every live particle.
  Bounds bounds() const override;
  void draw(DrawList& list) override;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  bool decorates() const { return loop && playOnAwake; }
  void simulate(float dt);
  void emit(double from, double to);
  void spawn(int count);
  Particle newParticle(glm::vec3 origin, float baseDegrees);
  /// The emission direction in the screen's plane, in degrees, for the object's world rotation.
  float heading(glm::quat rotation) const;
  float sway(const Particle& p, float age) const;
  float random();  // uniform in [0, 1)

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  double cycleTime_ = 0.0;
  double rateDebt_ = 0.0;  // particles owed by the rate, less than one
  std::uint32_t rng_ = 1;
};

}  // namespace eng
