// VarnokRemoteConfig: the game's reads of the remote configuration. Every read names its own
// default, which is the answer while the service is not ready (no source installed, or not yet
// initialised), when the service does not know the key, and when a number does not parse.
// Numbers are read from the value's text with invariant digits. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brakko {

class VarnokRemoteConfig {
public:
    // The configuration service is installed and has accepted its defaults.
    static bool InitSuccess();

    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    // Optional sign, decimal digits, surrounding white space; out of range is unparsable.
    static int32_t GetIntConfig(std::string_view key, int32_t defaultValue);
    // Decimal with '.' and an optional exponent; infinities and NaN are unparsable.
    static float GetFloatConfig(std::string_view key, float defaultValue);
};

}  // namespace brakko
