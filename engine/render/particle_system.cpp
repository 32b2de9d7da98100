/*
 * Spawns, ages and moves particles on the CPU and turns them into a quad mesh. Update feeds scaled
 * game time to Simulate, which first walks the emission cycle and then moves every particle, new
 * ones included. Spawning goes through SpawnAt, and the callers first run EnsurePool and stop at
 * the pool's room. BuildQuads later writes four vertices per live particle and takes a prefix of
 * the prebuilt index pattern, so its order must match the vertex order.
 */
#include "engine/render/particle_system.h"

#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

uint8_t ToByte(float v) {
    return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_(std::make_shared<Mesh>("Particles")) {
    // A xorshift state must not be zero, or it would yield zero for ever. Awake mixes in the
    // instance id so that systems differ.
    rng_ = 0x9E3779B97F4A7C15ull;
}

ParticleSystem::~ParticleSystem() = default;

float ParticleSystem::Rand01() {
    // xorshift64*: cheap, and apart from the game's own seeded sequence.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1)
    // and never reaches 1.
    return float((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / float(1u << 24);
}

float ParticleSystem::RandRange(const float range[2]) {
    return range[0] + (range[1] - range[0]) * Rand01();
}

void ParticleSystem::EnsurePool() {
    if (!material) {
        material = ParticleMaterial(BlendMode::Additive);
    }
    maxParticles = std::max(maxParticles, 1);
    // Rebuilds only when maxParticles has grown. Lowering it keeps the larger pool, because the
    // room is read from the pattern's size.
    if (indexPattern_.size() < size_t(maxParticles) * 6) {
        particles_.reserve(size_t(maxParticles));
        quadVertices_.reserve(size_t(maxParticles) * 4);
        // The index pattern never changes: build it for the whole pool once.
        std::vector<uint32_t> indices;
        indices.reserve(size_t(maxParticles) * 6);
        for (uint32_t q = 0; q < uint32_t(maxParticles); ++q) {
            const uint32_t v = q * 4;
            // Two triangles share the diagonal v to v + 2: quad 1 gives 4, 5, 6 and 4, 6, 7.
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        mesh_->Clear();
        mesh_->Reserve(size_t(maxParticles) * 4, size_t(maxParticles) * 6);
        indexPattern_ = std::move(indices);
    }
}

void ParticleSystem::Awake() {
    rng_ ^= gameObject().instanceId() * 0xBF58476D1CE4E5B9ull;
    EnsurePool();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Register(*this);
    }
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Unregister(*this);
    }
}

void ParticleSystem::Play() {
    EnsurePool();
    // Calling Play while playing changes nothing; after a stop or a finished cycle it starts from
    // time 0.
    if (!playing_) {
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        nextBurst_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
    // Without this the mesh would go on showing the old quads until the next BuildQuads.
    mesh_->SetIndices({});
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    const size_t room = indexPattern_.size() / 6;
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        Spawn();
    }
}

void ParticleSystem::EmitAt(const glm::vec3& position, const glm::vec3& direction, int count) {
    EnsurePool();
    const float length = glm::length(direction);
    // A near-zero direction can't be normalised, so the emitter's own rotation stands in.
    const glm::quat rotation = length > 1e-6f
                                   ? glm::rotation(glm::vec3(0, 0, 1), direction / length)
                                   : transform().rotation();
    const size_t room = indexPattern_.size() / 6;
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        SpawnAt(position, rotation);
    }
}

void ParticleSystem::Spawn() {
    const Transform& t = transform();
    SpawnAt(t.position(), t.rotation());
}

void ParticleSystem::SpawnAt(const glm::vec3& origin, const glm::quat& rotation) {
    // A direction inside the cone around forward (uniform over the cap's solid angle).
    const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis: 60° gives cosines
    // from 0.5 to 1.
    const float cosA = 1.0f - Rand01() * (1.0f - cosMax);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float phi = glm::two_pi<float>() * Rand01();
    const glm::vec3 local(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
    const glm::vec3 direction = rotation * local;
    // The root spreads points evenly over the disc's area; a draw of 0.25 lands at half the
    // radius.
    const float r = shapeRadius * scale * std::sqrt(Rand01());
    const float a = glm::two_pi<float>() * Rand01();
    const glm::vec3 offset = rotation * glm::vec3(r * std::cos(a), r * std::sin(a), 0.0f);

    Particle p;
    p.position = origin + offset;
    p.velocity = direction * RandRange(startSpeed) * scale;
    p.color = glm::mix(startColor[0], startColor[1], Rand01());
    p.age = 0.0f;
    // The floor keeps the division by lifetime in BuildQuads valid.
    p.lifetime = std::max(RandRange(startLifetime), 0.01f);
    p.size = RandRange(startSize) * scale;
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime() * simulationSpeed);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    if (playing_) {
        const float cycle = std::max(duration, 0.001f);
        float remaining = dt;
        // Walk the cycle so bursts fire exactly once each and looping wraps cleanly.
        while (remaining > 0.0f && playing_) {
            // A step ends at the cycle's edge: at time 0.9 of a 1 s cycle, dt 0.3 becomes 0.1,
            // then 0.2 after the wrap.
            const float step = std::min(remaining, cycle - time_);
            const float end = time_ + step;
            while (nextBurst_ < burstCount && bursts[size_t(nextBurst_)].time <= end) {
                Emit(bursts[size_t(nextBurst_)].count);
                ++nextBurst_;
            }
            emitDebt_ += rateOverTime * step;
            // The fraction is carried over, so 10 per second at 60 steps per second gives one
            // particle about every sixth step.
            const int count = int(emitDebt_);
            emitDebt_ -= float(count);
            Emit(count);
            time_ = end;
            remaining -= step;
            if (time_ >= cycle) {
                if (loop) {
                    time_ = 0.0f;
                    nextBurst_ = 0;
                } else {
                    playing_ = false;
                }
            }
        }
    }
    const glm::vec3 gravityStep(0.0f, -9.81f * gravity * scale * dt, 0.0f);
    // The clamp stops a long step from reversing the velocity.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so i stays put: the moved one hasn't been aged yet.
            // Order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravityStep) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::BuildQuads(const glm::vec3& right, const glm::vec3& up) {
    quadVertices_.clear();
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const float half = 0.5f * p.size * glm::mix(1.0f, endSizeFactor, life);
        const Color c = p.color * glm::mix(Color(1.0f), endColor, life);
        const glm::vec3 r = right * half;
        const glm::vec3 u = up * half;
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int k = 0; k < 4; ++k) {
            Vertex v;
            v.position = corners[k];
            // Points back at the camera, against its viewing direction.
            v.normal = -glm::cross(right, up);
            v.uv = uvs[k];
            v.color[0] = ToByte(c.x);
            v.color[1] = ToByte(c.y);
            v.color[2] = ToByte(c.z);
            v.color[3] = ToByte(c.w);
            quadVertices_.push_back(v);
        }
    }
    mesh_->SetVertices(quadVertices_);
    // Vertices go first because SetIndices checks against them. Three particles use 18 indices
    // over 12 vertices.
    mesh_->SetIndices(std::span<const uint32_t>(indexPattern_.data(), particles_.size() * 6));
}

}  // namespace engine
