// The stock effects of the game, as settings of one ParticleSystem each.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A 32x32 sprite whose texel at (u, v) in [-1, 1]² the painter writes as four bytes.
template <class Painter>
std::shared_ptr<Texture> PaintSprite(const char* name, Painter paint) {
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Sampling at texel centres keeps the sprite symmetric: x = 0 gives u = -0.96875 and x
            // = 31 gives +0.96875.
            const float u = (x + 0.5f) / kSize * 2.0f - 1.0f;
            const float v = (y + 0.5f) / kSize * 2.0f - 1.0f;
            paint(u, v, &rgba[(size_t(y) * kSize + size_t(x)) * 4]);
        }
    }
    auto texture = Texture::FromRgba(kSize, kSize, rgba, name);
    // Clamping stops filtering at one edge from mixing in texels of the opposite edge. A null
    // texture is passed on to the caller as it is.
    if (texture) {
        texture->wrap = TextureWrap::Clamp;
    }
    return texture;
}

// A white sprite: a soft round dot, or a glint (a small core with a thin four-pointed cross).
std::shared_ptr<Texture> MakeSprite(bool glint, const char* name) {
    return PaintSprite(name, [glint](float u, float v, uint8_t* texel) {
        const float r = std::sqrt(u * u + v * v);
        // Brightness falls to zero at the unit circle, and the clamp keeps the corners, where r
        // exceeds 1, empty. Squaring softens the falloff: r = 0.5 gives 0.25.
        float a = std::clamp(1.0f - r, 0.0f, 1.0f);
        a = a * a;
        if (glint) {
            // Each term is one arm: bright along its axis, fading linearly to the tip and
            // exponentially to the side. At (0.5, 0) the horizontal arm gives 0.5 and the vertical
            // one about 0.03, so the arm wins over the core's 0.25 * 1.4 = 0.35.
            const float cross = std::max(std::exp(-std::abs(u) * 7.0f) * (1.0f - std::abs(v)),
                                         std::exp(-std::abs(v) * 7.0f) * (1.0f - std::abs(u)));
            a = std::clamp(std::max(a * 1.4f, cross), 0.0f, 1.0f);
        }
        // Additive blending weighs colour by alpha: the root of each gives `a` in the end.
        const auto byte = uint8_t(std::lround(std::sqrt(a) * 255.0f));
        // For a = 0.25 the root is 0.5 and the byte 128, so colour times alpha comes back to about
        // 0.25.
        texel[0] = texel[1] = texel[2] = texel[3] = byte;
    });
}

// A white disc with a soft rim, for blended particles: blood, smoke and debris read as round
// drops and puffs rather than squares.
std::shared_ptr<Texture> MakeBlob(const char* name) {
    return PaintSprite(name, [](float u, float v, uint8_t* texel) {
        // The factor 5 confines the fade to the outer fifth: alpha is 1 up to r = 0.8, 0.5 at r =
        // 0.9 and 0 from r = 1.
        const float a = std::clamp((1.0f - std::sqrt(u * u + v * v)) * 5.0f, 0.0f, 1.0f);
        // Colour stays white even where alpha is 0, so filtering across the rim doesn't darken it.
        texel[0] = texel[1] = texel[2] = 255;
        texel[3] = uint8_t(std::lround(a * 255.0f));
    });
}

}  // namespace

// Both materials are built on the first call, whichever is asked for, and live until the program
// ends. The caller gets the shared object itself, so changing it changes every system that uses
// it.
const std::shared_ptr<Material>& ParticleSpriteMaterial(bool glint) {
    static const auto make = [](bool g, const char* name) {
        auto m = std::make_shared<Material>(MaterialShader::Unlit, name);
        m->blend = BlendMode::Additive;
        m->cullBackFaces = false;
        m->SetTexture("_MainTex", MakeSprite(g, name));
        return m;
    };
    static const std::shared_ptr<Material> dot = make(false, "Particle-Dot");
    static const std::shared_ptr<Material> star = make(true, "Particle-Glint");
    return glint ? star : dot;
}

const std::shared_ptr<Material>& ParticleMaterial(BlendMode blend) {
    static const auto make = [](BlendMode b, const char* name) {
        auto m = std::make_shared<Material>(MaterialShader::Unlit, name);
        m->blend = b;
        m->cullBackFaces = false;
        return m;
    };
    // Only the translucent material gets the disc texture; the additive one below is left without
    // a texture.
    static const std::shared_ptr<Material> translucent = [&] {
        auto m = make(BlendMode::Translucent, "Particle-Translucent");
        m->SetTexture("_MainTex", MakeBlob("Particle-Blob"));
        return m;
    }();
    static const std::shared_ptr<Material> additive =
        make(BlendMode::Additive, "Particle-Additive");
    // Anything other than Additive falls back to the translucent material.
    return blend == BlendMode::Additive ? additive : translucent;
}

// Overwrites the emission, shape, look and pool settings, so custom values have to be set after
// this call. It leaves scale, simulationSpeed, playOnAwake, the live particles and the playing
// state alone. A larger maxParticles takes effect at the next EnsurePool, which Play, Emit and
// EmitAt run.
void ParticleSystem::ApplyPreset(ParticlePreset preset) {
    preset_ = preset;
    // The burst sits at time 0, so it fires in the first simulated step after Play starts a cycle.
    // Since loop is false for the presets that use it, each start gives one burst.
    const auto oneBurst = [this](int count) {
        rateOverTime = 0.0f;
        bursts[0] = ParticleBurst{0.0f, count};
        burstCount = 1;
    };
    // These are the fields that some cases below leave out; resetting them keeps values of an
    // earlier preset from leaking in. The others are set by every case.
    loop = false;
    shapeRadius = 0.0f;
    endSizeFactor = 1.0f;
    endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    drag = 0.0f;
    switch (preset) {
        case ParticlePreset::Dust:
            duration = 1.0f;
            // The pool of 16 holds one burst and six particles of a second one started while the
            // first is still alive; the rest are dropped.
            oneBurst(10);
            startLifetime[0] = 0.6f, startLifetime[1] = 1.0f;
            startSpeed[0] = 0.3f, startSpeed[1] = 0.9f;
            startSize[0] = 0.2f, startSize[1] = 0.4f;
            startColor[0] = Color(0.78f, 0.7f, 0.58f, 0.6f);
            startColor[1] = Color(0.9f, 0.85f, 0.75f, 0.5f);
            endSizeFactor = 2.0f;
            // Negative gravity lifts: 0.05 * 9.81 is about 0.49 m/s² upwards, so the dust hangs
            // and drifts.
            gravity = -0.05f;
            drag = 1.5f;
            shapeAngle = 80.0f;
            maxParticles = 16;
            material = ParticleMaterial(BlendMode::Translucent);
            break;
        case ParticlePreset::Sparks:
            duration = 0.6f;
            oneBurst(24);
            startLifetime[0] = 0.25f, startLifetime[1] = 0.5f;
            startSpeed[0] = 4.0f, startSpeed[1] = 8.0f;
            startSize[0] = 0.04f, startSize[1] = 0.08f;
            startColor[0] = Color(1.0f, 0.9f, 0.4f, 1.0f);
            startColor[1] = Color(1.0f, 0.6f, 0.1f, 1.0f);
            // Full gravity without drag bends the paths into arcs: after 0.5 s a spark is about
            // 1.2 m below its straight line.
            gravity = 1.0f;
            shapeAngle = 60.0f;
            maxParticles = 32;
            material = ParticleMaterial(BlendMode::Additive);
            break;
        case ParticlePreset::BloodSplash:
            duration = 1.0f;
            oneBurst(30);
            startLifetime[0] = 0.4f, startLifetime[1] = 0.8f;
            startSpeed[0] = 2.0f, startSpeed[1] = 5.0f;
            startSize[0] = 0.08f, startSize[1] = 0.16f;
            startColor[0] = Color(0.75f, 0.02f, 0.02f, 1.0f);
            startColor[1] = Color(0.45f, 0.0f, 0.02f, 1.0f);
            // Alpha ends at 0.3 instead of 0, so drops remain visible until they are removed.
            endColor = Color(1.0f, 1.0f, 1.0f, 0.3f);
            endSizeFactor = 0.6f;
            gravity = 1.5f;
            shapeAngle = 45.0f;
            maxParticles = 40;
            material = ParticleMaterial(BlendMode::Translucent);
            break;
        case ParticlePreset::Explosion:
            duration = 1.2f;
            oneBurst(40);
            startLifetime[0] = 0.5f, startLifetime[1] = 1.0f;
            startSpeed[0] = 3.0f, startSpeed[1] = 7.0f;
            startSize[0] = 0.5f, startSize[1] = 1.0f;
            startColor[0] = Color(1.0f, 0.75f, 0.25f, 1.0f);
            startColor[1] = Color(1.0f, 0.35f, 0.05f, 1.0f);
            // The end colour multiplies the start colour, so green and blue fade faster than red:
            // (1, 0.75, 0.25) heads for (0.4, 0.075, 0.0125) while alpha goes to 0.
            endColor = Color(0.4f, 0.1f, 0.05f, 0.0f);
            endSizeFactor = 2.0f;
            gravity = -0.1f;
            drag = 2.0f;
            // A half-angle of 180° opens the cone into a full sphere, so the emitter's rotation no
            // longer matters.
            shapeAngle = 180.0f;
            maxParticles = 48;
            material = ParticleMaterial(BlendMode::Additive);
            break;
        case ParticlePreset::Confetti:
            duration = 3.0f;
            oneBurst(80);
            startLifetime[0] = 2.0f, startLifetime[1] = 3.0f;
            startSpeed[0] = 4.0f, startSpeed[1] = 7.0f;
            startSize[0] = 0.08f, startSize[1] = 0.14f;
            // One random weight mixes all channels, so pieces range over the blends from pink to
            // blue, not just the two ends.
            startColor[0] = Color(1.0f, 0.2f, 0.6f, 1.0f);
            startColor[1] = Color(0.2f, 0.8f, 1.0f, 1.0f);
            gravity = 0.4f;
            // Drag balances gravity at about 0.4 * 9.81 / 1.0 = 3.9 m/s, which caps the falling
            // speed and makes the pieces flutter down.
            drag = 1.0f;
            shapeAngle = 30.0f;
            maxParticles = 96;
            material = ParticleMaterial(BlendMode::Translucent);
            break;
        case ParticlePreset::Flames:
            duration = 1.0f;
            loop = true;
            // At 30 per second and at most 0.9 s of life about 27 flames are alive, which fits the
            // pool of 40. Raising rate or lifetime calls for a larger maxParticles, or emission
            // stutters as particles are dropped.
            rateOverTime = 30.0f;
            // Burst slots may still hold an earlier preset's entry; a zero count keeps it from
            // firing.
            burstCount = 0;
            startLifetime[0] = 0.5f, startLifetime[1] = 0.9f;
            startSpeed[0] = 0.8f, startSpeed[1] = 1.5f;
            startSize[0] = 0.3f, startSize[1] = 0.5f;
            startColor[0] = Color(1.0f, 0.7f, 0.2f, 0.9f);
            startColor[1] = Color(1.0f, 0.3f, 0.05f, 0.8f);
            endColor = Color(0.6f, 0.1f, 0.0f, 0.0f);
            endSizeFactor = 0.3f;
            gravity = -0.3f;
            shapeAngle = 10.0f;
            shapeRadius = 0.2f;
            maxParticles = 40;
            material = ParticleMaterial(BlendMode::Additive);
            break;
        case ParticlePreset::Spray:
            // An extinguisher's jet: a narrow, fast white mist that spreads and slows.
            duration = 1.0f;
            loop = true;
            // 50 per second for up to 0.9 s is about 45 alive, below the pool of 60.
            rateOverTime = 50.0f;
            burstCount = 0;
            startLifetime[0] = 0.6f, startLifetime[1] = 0.9f;
            startSpeed[0] = 10.0f, startSpeed[1] = 14.0f;
            startSize[0] = 0.04f, startSize[1] = 0.08f;
            startColor[0] = Color(0.95f, 0.97f, 1.0f, 0.45f);
            startColor[1] = Color(0.85f, 0.9f, 0.95f, 0.3f);
            // Droplets of 0.04 to 0.08 m grow to 0.36 to 0.72 m, which widens the mist although
            // the cone is only 5° to a side.
            endSizeFactor = 9.0f;
            gravity = 0.1f;
            drag = 0.9f;
            shapeAngle = 5.0f;
            maxParticles = 60;
            material = ParticleMaterial(BlendMode::Translucent);
            break;
        case ParticlePreset::Smoke:
            // Dark smoke rising slowly from something burned.
            duration = 1.0f;
            loop = true;
            // The long life needs a low rate: 8 per second for up to 3 s is about 24 puffs, within
            // the pool of 32.
            rateOverTime = 8.0f;
            burstCount = 0;
            startLifetime[0] = 2.0f, startLifetime[1] = 3.0f;
            startSpeed[0] = 0.6f, startSpeed[1] = 1.2f;
            startSize[0] = 0.5f, startSize[1] = 0.8f;
            startColor[0] = Color(0.2f, 0.2f, 0.2f, 0.6f);
            startColor[1] = Color(0.35f, 0.33f, 0.3f, 0.5f);
            endSizeFactor = 3.0f;
            gravity = -0.05f;
            drag = 0.3f;
            shapeAngle = 15.0f;
            shapeRadius = 0.4f;
            maxParticles = 32;
            material = ParticleMaterial(BlendMode::Translucent);
            break;
        case ParticlePreset::HitSparks:
            // Where a strike lands: a quick spray of hot, white-gold streaks back at the striker.
            duration = 1.0f;
            // With no bursts and no rate, Simulate spawns nothing here. EmitAt works whether or
            // not the system is playing, and live particles move on after the single cycle has
            // ended.
            burstCount = 0;
            rateOverTime = 0.0f;
            startLifetime[0] = 0.18f, startLifetime[1] = 0.4f;
            startSpeed[0] = 2.5f, startSpeed[1] = 5.5f;
            startSize[0] = 0.2f, startSize[1] = 0.38f;
            startColor[0] = Color(1.0f, 1.0f, 0.85f, 1.0f);
            startColor[1] = Color(1.0f, 0.7f, 0.2f, 1.0f);
            endColor = Color(1.0f, 0.4f, 0.1f, 0.0f);
            endSizeFactor = 0.3f;
            gravity = 0.8f;
            drag = 3.0f;
            shapeAngle = 75.0f;
            // The pool is shared by all strikes at once, and what exceeds it is dropped, so the
            // size has to cover the busiest moment.
            maxParticles = 192;
            material = ParticleSpriteMaterial(false);
            break;
        case ParticlePreset::Sparkle:
            // Glints on a coin lying on the floor: a four-pointed twinkle that shrinks away.
            duration = 1.0f;
            burstCount = 0;
            rateOverTime = 0.0f;
            startLifetime[0] = 0.45f, startLifetime[1] = 0.75f;
            // Almost no speed keeps a glint close to the point it was emitted at.
            startSpeed[0] = 0.05f, startSpeed[1] = 0.3f;
            startSize[0] = 0.35f, startSize[1] = 0.6f;
            startColor[0] = Color(1.0f, 1.0f, 0.9f, 1.0f);
            startColor[1] = Color(1.0f, 0.85f, 0.35f, 1.0f);
            endColor = Color(1.0f, 0.8f, 0.3f, 0.0f);
            endSizeFactor = 0.45f;
            gravity = -0.02f;
            // The cone turns around the direction given to EmitAt, or around the system's forward
            // for a zero direction.
            shapeAngle = 40.0f;
            maxParticles = 256;
            // True picks the four-pointed sprite; HitSparks and Puff use the round dot.
            material = ParticleSpriteMaterial(true);
            break;
        case ParticlePreset::Puff:
            // A pick-up: a ring of gold bits that bursts out and slows at once.
            duration = 1.0f;
            burstCount = 0;
            rateOverTime = 0.0f;
            startLifetime[0] = 0.25f, startLifetime[1] = 0.45f;
            startSpeed[0] = 2.0f, startSpeed[1] = 4.0f;
            startSize[0] = 0.16f, startSize[1] = 0.3f;
            startColor[0] = Color(1.0f, 0.95f, 0.6f, 1.0f);
            startColor[1] = Color(1.0f, 0.75f, 0.2f, 1.0f);
            endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
            endSizeFactor = 0.2f;
            gravity = -0.1f;
            // Strong drag bounds the distance: a start speed of 4 m/s divided by 4 gives at most
            // about 1 m of travel.
            drag = 4.0f;
            // Past 90° the cone covers more than a half-sphere: some bits leave up to 10° behind
            // the plane across the emission direction.
            shapeAngle = 100.0f;
            maxParticles = 192;
            material = ParticleSpriteMaterial(false);
            break;
    }
}

}  // namespace engine
