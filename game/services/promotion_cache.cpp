/*
 * Builds cache folders and file names for promotion media, giving an empty name when a check
 * fails.
 */
#include "game/services/promotion_cache.h"

namespace brakko {

bool IsSafeCacheName(std::string_view name) {
    if (name.empty() || name.size() > kMaxCacheNameBytes || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Without the cast, bytes from 0x80 up could be negative and be taken for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string PromoImageFolder(const std::string& dataFolder) {
    return dataFolder + "/AppPromotion/Image";
}

std::string PromoVideoFolder(const std::string& dataFolder) {
    return dataFolder + "/AppPromotion/Video";
}

std::string PromoImageFileName(const PromotionConfig& config) {
    const std::string name = config.PackageName + std::to_string(config.Id);
    // The package name is checked by itself too, since an empty one with Id 7 would give the
    // acceptable name "7".
    return IsSafeCacheName(config.PackageName) && IsSafeCacheName(name) ? name : std::string();
}

std::string PromoVideoFileName(const PromotionConfig& config) {
    const std::string name = config.PackageName + ".mp4";
    return IsSafeCacheName(config.PackageName) && IsSafeCacheName(name) ? name : std::string();
}

}  // namespace brakko
