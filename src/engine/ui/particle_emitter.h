#pragma once
// A simple particle effect simulated in the component: particles start at the
// node's pivot, fly in a direction within a spread at a speed, fall with
// gravity, shrink or grow, fade out over their lifetime, and are drawn as
// small pictures (plain squares with no picture). Time is the scaled frame
// time. Each emitter has its own seeded generator, so runs repeat.
// IsPlaying() stays true after Stop() (or the end of the duration) until the
// last particle has died.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/draw_target.h"

namespace engine {

struct ParticleSettings {
  std::string picture;  // empty: a plain square
  Color color;
  float emission_rate = 10;   // particles per second while playing
  float lifetime = 1;         // seconds
  float speed = 300;          // reference units per second
  float speed_variation = 0;  // +- units per second
  float direction = 90;       // degrees, counter-clockwise from +x (90 = up)
  float spread = 360;         // full cone angle in degrees
  float gravity = 0;          // reference units per second squared, downwards
  float start_size = 24;      // reference units
  float end_size = 24;
  bool fade = true;  // alpha falls to 0 over the lifetime
  size_t max_particles = 500;
  bool play_on_awake = false;
  // Seconds of emission after Play(); then it stops by itself (live
  // particles finish their lives). 0 emits until Stop().
  float duration = 0;
};

class ParticleEmitter : public Component {
 public:
  struct Particle {
    PointF position;  // node local units
    PointF velocity;
    float age = 0;
    float lifetime = 1;
  };

  ParticleEmitter() = default;
  explicit ParticleEmitter(ParticleSettings settings, uint32_t seed = 1)
      : _settings(std::move(settings)), _random(seed) {}

  ParticleSettings& Settings() { return _settings; }
  const ParticleSettings& Settings() const { return _settings; }
  void SetEmissionRate(float per_second) { _settings.emission_rate = per_second; }
  void Seed(uint32_t seed) { _random.seed(seed); }

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  // Stops emitting and removes every particle.
  void Clear();
  // Emits `count` particles at once (max_particles still applies).
  void Burst(int count);
  bool IsEmitting() const { return _emitting; }
  bool IsPlaying() const { return _emitting || !_particles.empty(); }
  const std::vector<Particle>& Particles() const { return _particles; }

  // Advances the simulation by `dt` seconds (Update does this with DeltaTime).
  void Simulate(float dt);

  void Draw(const DrawContext& context) const override;
  std::unique_ptr<Component> Clone() const override;

 protected:
  ParticleEmitter(const ParticleEmitter& other)
      : Component(other), _settings(other._settings), _random(other._random) {}
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Emit();

  ParticleSettings _settings;
  std::mt19937 _random{1};
  std::vector<Particle> _particles;
  bool _emitting = false;
  float _accumulator = 0;
  float _emitted_for = 0;  // seconds since Play()
};

}  // namespace engine
