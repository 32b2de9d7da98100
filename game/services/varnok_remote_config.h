// VarnokRemoteConfig: the game's side of the remote configuration. Every read names its own
// default, which is the answer while the service is not ready (no source installed, or not yet
// initialised), when the service does not know the key, and when a number does not parse.
// Numbers are read from the value's text with invariant digits. Initialisation gives the
// service an empty set of defaults, once per run; a fetch keeps answers for 3 hours and its
// outcome is only logged: the values in force stay until a fetch succeeds. Main thread only.
#pragma once

#include "engine/core/event.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
struct FetchResult;
}

namespace brakko {

class VarnokRemoteConfig {
public:
    // Raised when the service has accepted its defaults.
    static engine::Event<> Loaded;

    // The configuration service is installed and has accepted its defaults.
    static bool InitSuccess();

    // Only the first call of a run does anything; without ad services in the run, nothing.
    static void RemoteConfigBackendInit();
    // Fetches with a cache expiration of 3 hours; the outcome is handled on the main loop.
    static void FetchData();

    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    // Optional sign, decimal digits, surrounding white space; out of range is unparsable.
    static int32_t GetIntConfig(std::string_view key, int32_t defaultValue);
    // Decimal with '.' and an optional exponent; infinities and NaN are unparsable.
    static float GetFloatConfig(std::string_view key, float defaultValue);

private:
    static void OnFetchDone(const engine::FetchResult& result);
};

}  // namespace brakko
