#include "game/common/yielders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace brakko {
namespace {

// Keyed by hundredths of a second; nodes never move, so references stay valid.
std::unordered_map<int64_t, engine::WaitForSeconds>& TimeInterval() {
    static std::unordered_map<int64_t, engine::WaitForSeconds> cache;
    return cache;
}

}  // namespace

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    // Longer than a run could last; keeps the key in range.
    constexpr double kLongest = 1e9;
    const double s = std::isfinite(seconds) ? std::clamp(double(seconds), 0.0, kLongest) : 0.0;
    const int64_t hundredths = std::llround(s * 100.0);
    auto& cache = TimeInterval();
    auto it = cache.find(hundredths);
    if (it == cache.end()) {
        it = cache.emplace(hundredths, engine::WaitForSeconds{float(double(hundredths) / 100.0)})
                 .first;
    }
    return it->second;
}

const engine::WaitForEndOfFrame& Yielders::EndOffFrame() {
    static const engine::WaitForEndOfFrame endOfFrame;
    return endOfFrame;
}

}  // namespace brakko
