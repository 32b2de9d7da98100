// StealthResourseProcessor: the stealth power-up. The holder wears a stealth box; each time it
// reports standing still (with hiding time left and not on cooldown) it hides under the box:
// it can neither kill nor die, and it holds a huge detection penalty so panicking bots stop
// noticing it. Each moving report brings it out and makes it able to kill and die again,
// whatever set those before. Hiding time (the resource's amount, seconds) drains while hiding
// and refills fully in 3 s otherwise; running dry puts it on cooldown until refilled. A bar
// above the holder (in front of the player's eyes) shows the time left as of the previous
// frame. The processor unequips when its effective time passes, its holder dies, the level
// ends or the collector clears it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/collectibles/resource_processors.h"
#include "game/vocabulary/enums.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string_view>
#include <vector>

namespace brakko {

class Character;
class IMovable;
class StealthBar;
class StealthBox;

class StealthResourseProcessor : public CollectibleResourceProcessor {
public:
    static constexpr float kRechargeSeconds = 3.0f;  // empty to full
    static constexpr float kHiddenDetectPenalty = 10001.0f;
    static constexpr float kBarHeight = 5.0f;         // metres above the ground
    static constexpr float kPlayerBarAhead = 3.0f;    // metres in front of the player, × scale
    static constexpr float kPlayerBarHeight = 0.45f;  // metres above its feet, × scale
    static constexpr float kPlayerBarScale = 0.4f;    // of the bar's size, low in the view
    static constexpr glm::vec4 kBarBackground{0.2f, 0.2f, 0.2f, 0.8f};
    static constexpr glm::vec4 kBarCooldown{0.8f, 0.0f, 0.0f, 0.8f};
    static constexpr glm::vec4 kBarReady{0.0f, 1.0f, 0.0f, 0.8f};
    static constexpr std::string_view kBarTemplatePath =
        "templates/level_objects/stealth_cooldown.json";

    StealthResourseProcessor(const CollectibleResource& resource, Collector& collector);
    ~StealthResourseProcessor() override;

    void EnterStealthMode(Character& character);
    bool CanEnterStealthMode() const { return availableUseTime > 0.0f && !isOnCooldown; }
    void DisableStealthMode(Character& character);
    void OnCollectorDie(Character& character);
    void OnLevelEnd(LevelResult result);
    void UnequipStealth();
    void Clear() override;
    // One frame of the bar and the hiding time; false once unequipped.
    bool Tick(float deltaTime);

    // The holder's box while it wears one, otherwise a new one (null without a box template).
    StealthBox* GetStealthBox();
    float AvailableUseTime() const { return availableUseTime; }
    bool IsInStealthMode() const { return isInStealthMode; }
    bool IsOnCooldown() const { return isOnCooldown; }
    bool IsEquipped() const { return equipped; }
    StealthBar* Bar() const;
    // The equipped stealth processor of `character`, or null.
    static StealthResourseProcessor* Of(const Character& character);

private:
    void SetUpCooldownSprite();
    static std::vector<StealthResourseProcessor*>& Equipped();

    CollectibleResource invisibleResource;
    engine::Ref<StealthBox> stealthBox;
    engine::Ref<StealthBar> cooldownSprite;
    engine::RoutineHandle routine;
    engine::Ref<engine::Component> routineHost;
    float availableUseTime = 0.0f;
    bool isInStealthMode = false;
    bool isOnCooldown = false;
    bool equipped = false;
    bool ticking = false;
    IMovable* subscribedMover = nullptr;  // compared only, never followed once replaced
    engine::EventToken standingToken;
    engine::EventToken movingToken;
    engine::EventToken dieToken;
    engine::EventToken levelEndToken;
    engine::Ref<engine::Component> levelEndSource;
    std::shared_ptr<StealthResourseProcessor*> self;
};

}  // namespace brakko
