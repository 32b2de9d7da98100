// ParticleSystem: CPU-simulated particles drawn as camera-facing quads, one draw per system.
// Particles live in world space; the pool holds `maxParticles` (fixed when the system first
// plays) and nothing is allocated per frame. Emission is continuous (`rateOverTime`) and/or
// bursts at set times of each cycle of `duration` seconds. Simulation runs on game time times
// `simulationSpeed`; `scale` multiplies sizes, speeds and the emitter shape. Visual randomness
// has its own generator, so effects never shift the game's seeded draws.
#pragma once

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// HitSparks, Sparkle and Puff are shared emitters: they never emit by themselves and are fed
// by EmitAt from many places at once (one pool and one draw for all of them).
enum class ParticlePreset {
    Dust,
    Sparks,
    BloodSplash,
    Explosion,
    Confetti,
    Flames,
    Spray,
    Smoke,
    HitSparks,
    Sparkle,
    Puff,
};

// The shared unlit, double-sided particle material of a blend mode (Translucent or Additive).
const std::shared_ptr<Material>& ParticleMaterial(BlendMode blend);
// The shared additive material of soft sprites: a round dot, or a four-pointed glint.
const std::shared_ptr<Material>& ParticleSpriteMaterial(bool glint);

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 0;
};

class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // Main settings. Ranges are [min, max], drawn per particle.
    float duration = 1.0f;  // seconds per cycle, > 0
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime[2] = {1.0f, 1.0f};  // seconds
    float startSpeed[2] = {1.0f, 2.0f};     // m/s along the emission direction
    float startSize[2] = {0.1f, 0.2f};      // metres
    Color startColor[2] = {Color(1.0f), Color(1.0f)};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};  // multiplies the start colour at the end of life
    float endSizeFactor = 1.0f;              // size at the end of life, fraction of the start
    float gravity = 0.0f;                    // multiplier of 9.81 m/s² downwards
    float drag = 0.0f;                       // fraction of speed lost per second, [0, 1]
    float rateOverTime = 10.0f;              // particles per second while playing
    std::array<ParticleBurst, 4> bursts{};
    int burstCount = 0;
    float shapeAngle = 25.0f;  // cone half-angle around forward, degrees; 180 is a sphere
    float shapeRadius = 0.0f;  // metres, emitter disc radius
    int maxParticles = 200;
    float simulationSpeed = 1.0f;
    float scale = 1.0f;
    std::shared_ptr<Material> material;  // null: an additive white material

    void ApplyPreset(ParticlePreset preset);
    // The preset applied last (Dust until one is).
    ParticlePreset preset() const { return preset_; }

    void Play();
    // Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Spawns `count` particles now (beyond the pool's room they are dropped).
    void Emit(int count);
    // Spawns `count` particles at a world point, their cone around a world direction (any
    // length; zero means the system's forward) instead of the emitter's own pose. Allocates
    // nothing: beyond the pool's room they are dropped, as with Emit.
    void EmitAt(const glm::vec3& position, const glm::vec3& direction, int count);
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return int(particles_.size()); }

    // Rebuilds the quad mesh to face a camera with these world axes (the RenderSystem calls it
    // once per frame).
    void BuildQuads(const glm::vec3& cameraRight, const glm::vec3& cameraUp);
    Mesh& mesh() { return *mesh_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderSystem;
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        Color color;
        float age;
        float lifetime;
        float size;
    };
    void EnsurePool();
    void Simulate(float dt);
    void Spawn();
    void SpawnAt(const glm::vec3& origin, const glm::quat& rotation);
    float Rand01();
    float RandRange(const float range[2]);

    std::vector<Particle> particles_;
    std::vector<Vertex> quadVertices_;
    std::vector<uint32_t> indexPattern_;  // six per pooled particle, built once
    std::shared_ptr<Mesh> mesh_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    int nextBurst_ = 0;
    bool playing_ = false;
    ParticlePreset preset_ = ParticlePreset::Dust;
    uint64_t rng_;
    int registryIndex_ = -1;
};

}  // namespace engine
