// VarnokConfig: constants of this build. Keys of outside services (the attribution partner's
// developer key, the App Store id) are settings, not constants, and are not here.
#pragma once

#include <cstdint>

namespace brakko {

struct VarnokConfig {
    static constexpr const char* VersionName = "1.0.6";
    static constexpr int32_t VersionCode = 20006;  // reported as the "app_version" property
    static constexpr const char* PackageName = "com.pellora.brakko.fps";
    static constexpr const char* DefaultCampaign = "default_dunmoor";  // cross-promotion
};

}  // namespace brakko
