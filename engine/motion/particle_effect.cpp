#include "engine/motion/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/runtime.h"

namespace eng {

void ParticleEffect::play() {
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  cycleTime_ = 0.0;
  rateDebt_ = 0.0;
}

void ParticleEffect::stop() {
  playing_ = emitting_ = false;
}

float ParticleEffect::sizeOf(const Particle& p) const {
  const float t = p.age / lifetime;
  const float pulse =
      1.0f -
      twinkle * 0.5f * (1.0f - std::cos(glm::two_pi<float>() * (twinkleRate * p.age + p.phase)));
  return (startSize * (1.0f - t) + endSize * t) * p.scale * pulse;
}

Color ParticleEffect::colorOf(const Particle& p) const {
  const float t = p.age / lifetime;
  return (startColor * (1.0f - t) + endColor * t) * p.tint;
}

Bounds ParticleEffect::bounds() const {
  if (particles_.empty()) return {transform().position(), glm::vec3(0.0f)};
  glm::vec3 lo = particles_[0].position, hi = lo;
  for (const Particle& p : particles_) {
    const glm::vec3 half(0.5f * sizeOf(p), 0.5f * sizeOf(p), 0.0f);
    lo = glm::min(lo, p.position - half);
    hi = glm::max(hi, p.position + half);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void ParticleEffect::draw(DrawList& list) {
  glm::vec2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  if (sprite) sprite->uvs(uv);
  Texture* texture = sprite ? sprite->texture.get() : nullptr;
  glm::vec2 shape(1.0f);  // of the longer side
  if (sprite && sprite->size().x > 0.0f && sprite->size().y > 0.0f)
    shape = sprite->size() / std::max(sprite->size().x, sprite->size().y);
  for (const Particle& p : particles_) {
    const glm::vec2 h = 0.5f * sizeOf(p) * shape;
    const glm::vec2 px[4] = {list.project(p.position + glm::vec3(-h.x, -h.y, 0.0f)),
                             list.project(p.position + glm::vec3(h.x, -h.y, 0.0f)),
                             list.project(p.position + glm::vec3(h.x, h.y, 0.0f)),
                             list.project(p.position + glm::vec3(-h.x, h.y, 0.0f))};
    list.addQuad(texture, px, uv, toColor32(colorOf(p)));
  }
}

void ParticleEffect::onCreate() {
  // Xorshift started from a small seed gives tiny, alike first draws, so that a 360-degree burst
  // leaves as a streak; a bijective hash spreads the seed's bits first. Only 0 hashes to 0, and
  // xorshift needs non-zero.
  std::uint32_t h = static_cast<std::uint32_t>(seed);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  rng_ = h != 0 ? h : 0x9e3779b9u;
}

void ParticleEffect::onEnable() {
  if (playOnAwake) play();
}

void ParticleEffect::onDisable() {
  stop();
  particles_.clear();
}

void ParticleEffect::update() {
  const Runtime& rt = gameObject().runtime();
  if (!decorates()) {
    simulate(rt.deltaTime());
    return;
  }
  const double step = rt.rest().ambientStep();
  if (step > 0.0) simulate(static_cast<float>(step));
}

void ParticleEffect::simulate(float dt) {
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [&](Particle& p) {
                                    p.age += dt;
                                    return !(p.age < lifetime);
                                  }),
                   particles_.end());
  for (Particle& p : particles_) {
    p.velocity.y -= gravity * dt;
    p.position += glm::vec3(p.velocity * dt, 0.0f);
    p.position.x += sway(p, p.age) - sway(p, p.age - dt);
  }
  if (emitting_) {
    const double cycle = std::max(duration, kMinDuration);
    double from = cycleTime_, to = cycleTime_ + dt;
    for (int wraps = 0; to >= cycle && emitting_; ++wraps) {
      // After a long stall (the app in the background) the missed cycles are dropped.
      if (wraps == kMaxCyclesPerFrame) to = cycle + std::fmod(to, cycle);
      emit(from, cycle);
      from = 0.0;
      to -= cycle;
      emitting_ = loop;
    }
    if (emitting_) emit(from, to);
    cycleTime_ = to;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::emit(double from, double to) {
  // On a screen coming to rest a decoration thins out and stops.
  const float share = decorates() ? gameObject().runtime().rest().ambient() : 1.0f;
  for (const ParticleBurst& b : bursts)
    if (from <= b.time && b.time < to)
      spawn(static_cast<int>(std::lround(static_cast<float>(b.count) * share)));
  if (emissionRate > 0.0f) {
    rateDebt_ += emissionRate * share * (to - from);
    const double whole = std::floor(rateDebt_);
    rateDebt_ -= whole;
    spawn(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
  }
}

void ParticleEffect::spawn(int count) {
  if (!(lifetime > 0.0f)) return;
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const float base = heading(t.rotation());
  const int room = maxParticles - static_cast<int>(particles_.size());
  for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(newParticle(origin, base));
}

// Particles fly in the plane of the screen: the emitter's direction, turned with the object, is
// seen from the camera. A tilt about x or y only foreshortens it, so a turn about z stays exact
// and a tilted emitter still sprays the way it leans; one that points straight at the camera
// sprays along its untilted direction.
float ParticleEffect::heading(glm::quat rotation) const {
  const float a = glm::radians(direction);
  const glm::vec3 d = rotation * glm::vec3(std::cos(a), std::sin(a), 0.0f);
  if (glm::length(glm::vec2(d)) < 1e-3f) return direction;
  return glm::degrees(std::atan2(d.y, d.x));
}

ParticleEffect::Particle ParticleEffect::newParticle(glm::vec3 origin, float baseDegrees) {
  Particle p{};
  const float angle = glm::radians(baseDegrees + (random() - 0.5f) * spread);
  const float speed = startSpeed * (1.0f - speedVariation * random());
  p.velocity = speed * glm::vec2(std::cos(angle), std::sin(angle));
  const glm::vec2 offset = (glm::vec2(random(), random()) - 0.5f) * emitArea;
  p.position = origin + glm::vec3(offset, 0.0f);
  p.scale = 1.0f - sizeVariation * random();
  const float pick = random() * static_cast<float>(tints.size());
  p.tint = tints.empty() ? Color{1.0f, 1.0f, 1.0f, 1.0f}
                         : tints[std::min(static_cast<size_t>(pick), tints.size() - 1)];
  p.phase = random();
  return p;
}

// Sideways offset from the particle's path at `age`; moving by its change keeps the start point.
float ParticleEffect::sway(const Particle& p, float age) const {
  return wobble * std::sin(glm::two_pi<float>() * (wobbleRate * age + p.phase));
}

float ParticleEffect::random() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

}  // namespace eng
