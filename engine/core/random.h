// Random: the one engine-wide seeded generator. Real ranges are closed intervals [min, max];
// integer draws say whether their upper end is included. Seeding makes a run repeat exactly.
// The distributions are our own (not the standard library's) so results match on every build.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <utility>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    static uint64_t seed();

    // A real in [min, max]; min > max draws from [max, min].
    static float Range(float min, float max);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int RangeInt(int min, int maxExclusive);
    // An integer in [min, maxInclusive]; min when the range is empty.
    static int RangeIntInclusive(int min, int maxInclusive);
    // A real in [0, 1].
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static uint64_t NextBits();

    template <class T>
    static void Shuffle(std::span<T> items) {
        for (size_t i = items.size(); i > 1; --i) {
            const size_t j = static_cast<size_t>(RangeInt(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace engine
