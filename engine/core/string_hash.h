// StringHash: a stable 32-bit FNV-1a hash of a name, the same on every build and run, used where
// content addresses things by name in hot paths (animator parameters, joysticks). Distinct names
// are assumed not to collide within one table; tables check it when they are built.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t StringHash(std::string_view text) {
    uint32_t h = 2166136261u;
    for (char c : text) {
        h = (h ^ uint8_t(c)) * 16777619u;
    }
    return int32_t(h);
}

}  // namespace engine
