/*
 * Animates a coin reward from a start widget to the wallet icon. RunAniMoveGold starts the Launch
 * routine on the owner; Launch works out both end points afresh for each coin and passes them to
 * LaunchCoin. That takes a coin from the pool, flies it with a tween sequence and returns it. The
 * landing event is raised at the end of the flight, or at once when no usable coin can be had.
 */
#include "game/ui/lobby/flying_coins.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tween.h"
#include "game/common/effect_pool.h"
#include "game/common/prefab_storage.h"
#include "game/match/game_manager.h"
#include "game/progression/player_data_manager.h"

#include <glm/mat3x3.hpp>

namespace brakko {
namespace {

using T = FlyingCoinTiming;

void RaiseCoinLanded() {
    GameManager* gm = GameManager::Instance;
    if (PlayerDataManager* data = gm != nullptr ? gm->GetPlayerDataManager() : nullptr) {
        data->actionUITop.Raise(TypeItem::Coin);
    }
}

// The pivot of `widget` as an anchored position under `parent` with both anchors at its
// lower-left corner.
glm::vec2 InParent(engine::RectTransform& parent, engine::RectTransform& widget) {
    // The third component of 1 makes the matrix apply its translation to the widget's origin.
    const glm::vec3 canvasPoint = widget.canvasMatrix() * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 local = glm::inverse(parent.canvasMatrix()) * canvasPoint;
    // `local` is measured from the parent's pivot. For a parent 1000 wide with a centred pivot,
    // rect().min.x is -500, so a local x of 200 becomes 700.
    return glm::vec2(local) - parent.rect().min;
}

void LaunchCoin(engine::RectTransform& parent, const glm::vec2& from, const glm::vec2& to) {
    const PrefabStorage* store = PrefabStorage::Instance;
    const engine::Template* coinTemplate = store != nullptr ? store->ObjFxCoin : nullptr;
    if (coinTemplate == nullptr) {
        engine::LogError(
            "Flying coins: PrefabStorage 'ObjFxCoin' is not set; the coin lands at once");
        RaiseCoinLanded();
        return;
    }
    engine::GameObject* coin = EffectPool::Spawn(coinTemplate, glm::vec3(0.0f),
                                                 glm::quat(1, 0, 0, 0), &parent.transform());
    engine::RectTransform* rt =
        coin != nullptr ? coin->GetComponent<engine::RectTransform>() : nullptr;
    if (rt == nullptr) {
        engine::LogError(
            "Flying coins: the coin template has no RectTransform; the coin lands at once");
        if (coin != nullptr) {
            EffectPool::Return(*coin);
        }
        RaiseCoinLanded();
        return;
    }
    // A pooled coin may still have the placement of its last flight, so position, scale and
    // anchors are all set again. The anchors must match the corner InParent measures from.
    coin->transform().SetLocalPosition(glm::vec3(0.0f));
    coin->transform().SetLocalScale(glm::vec3(T::kScale, T::kScale, 1.0f));
    rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rt->anchoredPosition = from;
    const glm::vec2 hop{from.x + engine::Random::Range(-T::kSpread, T::kSpread),
                        from.y + T::kSpread};
    // Two waits and two moves of 0.3 s each make 1.2 s. With launches 0.1 s apart, the fifth coin
    // lands about 1.6 s after the first launch.
    engine::Sequence flight = engine::Tween::NewSequence();
    flight.AppendInterval(T::kDelay)
        .Append(engine::UiTween::AnchorPos(*rt, hop, T::kMove))
        .AppendInterval(T::kDelay)
        .Append(engine::UiTween::AnchorPos(*rt, to, T::kMove))
        .AppendCallback([coin] {
            RaiseCoinLanded();
            EffectPool::Return(*coin);
        });
    // The flight is linked to the coin, not to the owner, so it goes on when the owner's routine
    // stops.
    flight.SetLink(coin);
}

engine::Routine Launch(engine::Ref<engine::RectTransform> parent,
                       engine::Ref<engine::RectTransform> start,
                       engine::Ref<engine::RectTransform> icon) {
    for (int32_t i = 0; i < T::kCoins; ++i) {
        // The widgets may be destroyed during the wait between two coins, so they are checked
        // before every launch.
        if (parent.Get() == nullptr || start.Get() == nullptr || icon.Get() == nullptr) {
            co_return;
        }
        LaunchCoin(*parent, InParent(*parent, *start), InParent(*parent, *icon));
        if (i + 1 < T::kCoins) {
            co_await engine::WaitForSeconds{T::kInterval};
        }
    }
}

}  // namespace

void RunAniMoveGold(engine::Component& owner, engine::RectTransform& parent,
                    engine::RectTransform& start, engine::RectTransform& coinIcon) {
    owner.StartRoutine(Launch(&parent, &start, &coinIcon));
}

}  // namespace brakko
