// The cross-promotion media cache: one file per title under "<data>/AppPromotion/Image" (named
// PackageName followed by Id) and "<data>/AppPromotion/Video" (PackageName followed by ".mp4"),
// each valid while the preference "VarnokPromoVersion_<PackageName>" equals the list's Version.
// Names come from the web, so a name that could leave its folder is never made into a path.
#pragma once

#include "game/services/app_promotion.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brakko {

inline constexpr const char* kPromoVersionKeyPrefix = "VarnokPromoVersion_";
inline constexpr size_t kMaxCacheNameBytes = 100;

// Not empty, at most kMaxCacheNameBytes bytes, no '/', '\\', "..", leading '.', or control
// character.
bool IsSafeCacheName(std::string_view name);

// The cache folders of `dataFolder` (no trailing separator).
std::string PromoImageFolder(const std::string& dataFolder);
std::string PromoVideoFolder(const std::string& dataFolder);

// The file names of a title's media; empty when IsSafeCacheName refuses them.
std::string PromoImageFileName(const PromotionConfig& config);
std::string PromoVideoFileName(const PromotionConfig& config);

}  // namespace brakko
