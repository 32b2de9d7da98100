// Saturating arithmetic for numbers that come from saved data or content: a sum or product
// past the int32 range stops at its end instead of overflowing (undefined behaviour).
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

inline int32_t SaturatingAdd(int32_t a, int32_t b) {
    int32_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    return out;
}

inline int32_t SaturatingMul(int32_t a, int32_t b) {
    int32_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<int32_t>::max()
                                  : std::numeric_limits<int32_t>::min();
    }
    return out;
}

}  // namespace engine
