/*
 * Keeps a capped pool of particles in node local units and steps it by the frame time. Simulate
 * moves and ages the live particles, removes the expired ones and only then emits, so a particle
 * emitted there starts at age 0 and first moves in the next step. Burst adds particles whether or
 * not emission is on.
 */
#include "engine/ui/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/draw_context.h"
#include "engine/scene/scene.h"

namespace engine {

// The copy takes the settings and the generator's state but no particles and no emission state, so
// a clone starts idle. The copy constructor is protected, which rules out make_unique.
std::unique_ptr<Component> ParticleEmitter::Clone() const {
  return std::unique_ptr<Component>(new ParticleEmitter(*this));
}

void ParticleEmitter::Awake() {
  if (_settings.play_on_awake) Play();
}

void ParticleEmitter::Play() {
  // Calling Play during emission keeps the fraction of a particle already owed and only restarts
  // the duration.
  if (!_emitting) _accumulator = 0;
  _emitting = true;
  _emitted_for = 0;
}

void ParticleEmitter::Stop() { _emitting = false; }

void ParticleEmitter::Clear() {
  _emitting = false;
  _particles.clear();
  _accumulator = 0;
}

void ParticleEmitter::Burst(int count) {
  for (int i = 0; i < count; ++i) Emit();
}

void ParticleEmitter::Emit() {
  if (_particles.size() >= _settings.max_particles) return;
  std::uniform_real_distribution<float> unit(-0.5f, 0.5f);
  // unit spans a width of 1, so spread is the full angle: direction 90 with spread 60 gives 60 to
  // 120 degrees. Speed doubles it to reach the whole variation on either side.
  float angle = (_settings.direction + unit(_random) * _settings.spread) * std::numbers::pi_v<float> / 180.f;
  float speed = _settings.speed + unit(_random) * 2 * _settings.speed_variation;
  Particle p;
  p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  // The floor keeps Draw from dividing the age by zero.
  p.lifetime = std::max(_settings.lifetime, 1e-3f);
  _particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
  // The negated comparison also rejects NaN.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity.y -= _settings.gravity * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!_emitting) return;
  // The part of this frame that still falls within the duration emits.
  float emit_dt = dt;
  if (_settings.duration > 0 && std::isfinite(_settings.duration)) {
    // With a duration of 1 s, 0.9 s already emitted and a frame of 0.3 s, only 0.1 s emits.
    emit_dt = std::min(dt, std::max(0.f, _settings.duration - _emitted_for));
    _emitted_for += dt;
    if (_emitted_for >= _settings.duration) _emitting = false;
  }
  if (_settings.emission_rate > 0 && std::isfinite(_settings.emission_rate)) {
    _accumulator += emit_dt * _settings.emission_rate;
    // Cap the catch-up after a long frame at what the pool can hold.
    _accumulator = std::min(_accumulator, static_cast<float>(_settings.max_particles));
    // The fraction carries over to later frames: a rate of 10 over 0.25 s owes 2.5, so two are
    // emitted and 0.5 stays.
    while (_accumulator >= 1) {
      _accumulator -= 1;
      Emit();
    }
  }
}

void ParticleEmitter::Update() { Simulate(static_cast<float>(GetScene().Time().DeltaTime())); }

void ParticleEmitter::OnDisable() { Clear(); }

void ParticleEmitter::Draw(const DrawContext& context) const {
  for (const auto& p : _particles) {
    float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    float size = _settings.start_size + (_settings.end_size - _settings.start_size) * t;
    if (size <= 0) continue;
    Color color = _settings.color;
    if (_settings.fade) color.a = static_cast<uint8_t>(std::lround(color.a * (1 - t)));
    DrawQuad quad = context.Quad({p.position.x - size / 2, p.position.y - size / 2, size, size}, color);
    if (quad.color.a == 0) continue;
    if (_settings.picture.empty())
      context.Target().DrawRect(quad);
    else
      context.Target().DrawPicture(_settings.picture, quad, Fill{});
  }
}

}  // namespace engine
