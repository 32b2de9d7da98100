/*
 * Turns a collected resource into its effect on the holder. The factory chooses a processor class
 * by collectible type, and the constructor of that class acts at once on the profile or the
 * character. The base class stamps the game time of collection and derives availability from it,
 * while the shield also starts a routine on the character that ends the protection later.
 */
#include "game/collectibles/resource_processors.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/arena/level_state.h"
#include "game/arena/run_state.h"
#include "game/arena/stealth_bar.h"
#include "game/arena/stealth_box.h"
#include "game/characters/character.h"
#include "game/collectibles/collector.h"
#include "game/collectibles/invisible_resource_processor.h"
#include "game/collectibles/stealth_resource_processor.h"
#include "game/progression/profile.h"
#include "game/services/analytics.h"

#include <cmath>
#include <string>

namespace brakko {
namespace {

// Free of the processor: a processor dropped from its stack without clearing must not leave
// the timer pointing at it.
engine::Routine EndShieldAfter(engine::Ref<Character> owner, float seconds) {
    // This wait ignores the game's time scale, but IsAvailable does not: at half speed a 5 second
    // shield ends after 5 real seconds, when only 2.5 seconds of game time have passed.
    co_await engine::WaitForSecondsRealtime{seconds};
    // The character may be gone after the wait, so it is looked up afresh.
    if (Character* c = owner.Get()) {
        if (engine::GameObject* barrier = c->protectionBarrier.Get()) {
            barrier->SetActive(false);
        }
        c->SetCanDie(true);
    }
}

}  // namespace

CollectibleResourceProcessor::CollectibleResourceProcessor(const CollectibleResource& r,
                                                           Collector& owner)
    : collector(owner), resource(r), timeCollected(engine::Time::time()) {}

std::optional<CollectibleResource> CollectibleResourceProcessor::GetResource() const {
    if (IsAvailable()) {
        return resource;
    }
    return std::nullopt;
}

// The last moment still counts: collected at 10 with an effective time of 5, the resource is
// available at 15 and gone after that.
bool CollectibleResourceProcessor::IsAvailable() const {
    return resource.effectiveTime < 0.0f ||
           engine::Time::time() - timeCollected <= resource.effectiveTime;
}

PlayerResourceProcessor::PlayerResourceProcessor(const CollectibleResource& r, Collector& owner)
    : CollectibleResourceProcessor(r, owner) {
    RunState* gm = RunState::Current();
    // For a bot, or outside a run, nothing is paid, but the processor is still built and holds its
    // resource.
    if (!collector.GetCharacter().IsPlayer() || gm == nullptr) {
        return;
    }
    // Halves round away from zero: an amount of 2.5 pays 3, and 2.4 pays 2.
    const int32_t rounded = int32_t(std::lround(resource.amount));
    if (resource.collectibleType == CollectibleType::Gold) {
        gm->GetProfile().AddGold(rounded, "Collectible", false);
    } else if (resource.collectibleType == CollectibleType::Key) {
        gm->GetProfile().AddKey(rounded, "Collectible");
        Analytics::LogLevelCollectKeyTheFirst(gm->CurrentLevel());
        Analytics::LogLevelCollectKeyTheSecond(gm->CurrentLevel());
    }
}

ScaleUpResourceProcessor::ScaleUpResourceProcessor(const CollectibleResource& r, Collector& owner)
    : CollectibleResourceProcessor(r, owner) {
    collector.GetCharacter().ScaleUp(resource.amount);
}

ShieldProcessor::ShieldProcessor(const CollectibleResource& r, Collector& owner)
    : CollectibleResourceProcessor(r, owner) {
    Character& c = collector.GetCharacter();
    // The barrier object is only the visible part; a character without one is protected all the
    // same.
    if (engine::GameObject* barrier = c.protectionBarrier.Get()) {
        barrier->SetActive(true);
    }
    c.SetCanDie(false);
    delayedCall = c.StartRoutine(EndShieldAfter(&c, resource.effectiveTime));
}

void ShieldProcessor::Clear() {
    collector.GetCharacter().StopRoutine(delayedCall);
}

std::unique_ptr<CollectibleResourceProcessor> CollectibleResourceProcessorFactory::GetProcessor(
    const CollectibleResource& resource, Collector& collector) {
    switch (resource.collectibleType) {
        case CollectibleType::Gold:
        case CollectibleType::Key:
            return std::make_unique<PlayerResourceProcessor>(resource, collector);
        case CollectibleType::ScaleUp:
            return std::make_unique<ScaleUpResourceProcessor>(resource, collector);
        case CollectibleType::Shield:
            return std::make_unique<ShieldProcessor>(resource, collector);
        case CollectibleType::Invisible:
            return std::make_unique<InvisibleResourceProcessor>(resource, collector);
        case CollectibleType::Stealth:
            return std::make_unique<StealthResourseProcessor>(resource, collector);
        // These change nothing when built, so the base class is enough.
        case CollectibleType::Speed:
        case CollectibleType::ReduceDetectRange:
            return std::make_unique<CollectibleResourceProcessor>(resource, collector);
    }
    // The switch has no default, which lets compilers warn about an enumerator without a case. A
    // value matching none ends up here, and the caller still gets a processor, never null.
    engine::LogError("CollectibleResourceProcessorFactory: collectible type " +
                     std::to_string(int(resource.collectibleType)) + " out of range; counted only");
    return std::make_unique<CollectibleResourceProcessor>(resource, collector);
}

}  // namespace brakko
