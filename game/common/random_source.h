// RandomSource: the integer draw the game helpers need, so they can be fed the engine's seeded
// generator in play and a fixed sequence in tests.
#pragma once

#include <cstdint>

namespace brakko {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number drawn uniformly from [min, maxExclusive); requires min < maxExclusive.
    virtual int32_t RandomRangeInt(int32_t min, int32_t maxExclusive) = 0;
};

}  // namespace brakko
