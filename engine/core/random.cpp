/*
 * Draws repeatable random numbers from one process-wide generator state. NextBits is the only step
 * that advances it; the real, integer, circle and sphere draws are all built on it, so any added
 * or removed draw shifts every later result until the next Seed.
 */
#include "engine/core/random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
struct Generator {
    uint64_t s[4];
    uint64_t seed;
};

// Advances x through the reference, so four calls in a row mix four different inputs. The mixing
// maps distinct inputs to distinct outputs, so at most one state word can be zero; xoshiro would
// stay stuck at an all-zero state.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1..63: with 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

Generator& Gen() {
    static Generator g = [] {
        Generator init{};
        uint64_t x = 12345;
        init.seed = 12345;
        for (auto& word : init.s) {
            word = SplitMix(x);
        }
        return init;
    }();
    return g;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator& g = Gen();
    g.seed = seed;
    uint64_t x = seed;
    for (auto& word : g.s) {
        word = SplitMix(x);
    }
}

uint64_t Random::seed() {
    return Gen().seed;
}

uint64_t Random::NextBits() {
    uint64_t* s = Gen().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return float(NextBits() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::RangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened to 64 bits before subtracting, since the span of two ints can exceed the int range.
    // RangeInt(-2, 3) has span 5, and remainders 0..4 give -2..2.
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    return int(int64_t(min) + int64_t(NextBits() % span));
}

int Random::RangeIntInclusive(int min, int maxInclusive) {
    if (maxInclusive <= min) {
        return min;
    }
    const uint64_t span = uint64_t(int64_t(maxInclusive) - int64_t(min)) + 1;
    return int(int64_t(min) + int64_t(NextBits() % span));
}

// Draws points in the enclosing square until one lands in the circle, which keeps the density
// even. About 79% pass, so the number of generator steps varies.
glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float length = glm::length(p);
        // Points very near the centre are redrawn, as dividing by a length close to zero would
        // give no usable direction.
        if (length > 1e-4f) {
            return p / length;
        }
    }
}

}  // namespace engine
