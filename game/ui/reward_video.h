// The two ways a screen asks for a rewarded video.
// Direct: one request to the ad layer; "No Video!" or "No Internet!" when nothing can show.
// Waiting: under the waiting overlay, a request every 0.5 s for up to 2 s until a video (or
// the interstitial stand-in) shows; the routine belongs to `owner` and dies with it.
// Either way the grant happens later, when the ad layer calls `callback`.
#pragma once

#include "game/services/ads_manager_interface.h"

#include <string>

namespace engine {
class Component;
}

namespace brakko {

inline constexpr const char* kNoVideoText = "No Video!";
inline constexpr const char* kNoInternetText = "No Internet!";

RewardAdStatus ShowRewardVideo(AdRewardCallback callback, const std::string& placement);
void ShowRewardVideoWaiting(engine::Component& owner, AdRewardCallback callback,
                            std::string placement);

}  // namespace brakko
