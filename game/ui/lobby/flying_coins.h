// Flying coins: five pooled coins (PrefabStorage's ObjFxCoin), one every 0.1 s, pop up from a
// start widget, hop to a random point just above it and fly to the wallet's coin icon; each
// landing raises actionUITop(Coin), so the top bar counts up in five steps. The coins fly in
// `parent`'s space (a full-screen layer drawn above the screens, say).
#pragma once

#include <cstdint>

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

namespace brakko {

struct FlyingCoinTiming {
    static constexpr int32_t kCoins = 5;
    static constexpr float kInterval = 0.1f;  // seconds between two coins
    static constexpr float kDelay = 0.3f;     // seconds still before each leg
    static constexpr float kMove = 0.3f;      // seconds per leg
    static constexpr float kSpread = 50.0f;   // canvas units: x spread and rise of the hop
    static constexpr float kScale = 0.8f;
    // From a coin's spawn to its landing.
    static constexpr float kFlight = 2.0f * (kDelay + kMove);
};

// The launches belong to `owner` (they stop if it is disabled or destroyed; coins already in
// the air still land). A coin that cannot be made (no ObjFxCoin template, no object pool)
// is logged and counts as landed at once, so the wallet still shows the new count.
void RunAniMoveGold(engine::Component& owner, engine::RectTransform& parent,
                    engine::RectTransform& start, engine::RectTransform& coinIcon);

}  // namespace brakko
