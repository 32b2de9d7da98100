/*
 * Keeps one emitter pointer per effect kind in a file-wide table. Enabling claims the kind's slot,
 * disabling gives it up, and Emit looks the slot up to feed that emitter's particle system.
 */
#include "game/common/fx_emitter.h"

#include "engine/render/particle_system.h"

#include <array>

namespace brakko {
namespace {

constexpr size_t kKinds = 3;
std::array<FxEmitter*, kKinds> g_emitters{};

size_t Slot(FxKind kind) {
    // The modulo keeps an out-of-range kind inside the table: 4 lands in slot 1.
    return static_cast<size_t>(kind) % kKinds;
}

}  // namespace

void FxEmitter::OnEnable() {
    g_emitters[Slot(kind)] = this;
}

void FxEmitter::OnDisable() {
    // Scans the whole table because kind is public and may have changed since enabling; an emitter
    // already replaced clears nothing.
    for (FxEmitter*& e : g_emitters) {
        if (e == this) {
            e = nullptr;
        }
    }
}

engine::ParticleSystem* FxEmitter::Particles(FxKind kind) {
    FxEmitter* emitter = g_emitters[Slot(kind)];
    return emitter != nullptr ? emitter->GetComponent<engine::ParticleSystem>() : nullptr;
}

bool FxEmitter::Emit(FxKind kind, const glm::vec3& at, const glm::vec3& direction, int count) {
    engine::ParticleSystem* particles = Particles(kind);
    if (particles == nullptr || !particles->isActiveAndEnabled()) {
        return false;
    }
    particles->EmitAt(at, direction, count);
    return true;
}

}  // namespace brakko
