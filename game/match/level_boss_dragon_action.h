// DragonAction: the dragon's flight cycle, on IN_GAME of the boss-fight level. It flies in to
// the next of the shuffled landing points (1.2 s), stays on the ground for 3 s, attacks once in
// the window 1.5 to 2.3 s after the fly-in began, retracts its cone at 3.3 s, flies out at 4.2 s
// and comes back 1.2 s later. Landings cycle 0, 1, 2: the third is a full-force attack on the
// whole map. The dragon can be hit only while it stands level with the player.
#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "game/vocabulary/fsm.h"

#include <vector>

namespace engine {
class Transform;
}

namespace brakko {

class CameraController;
class DragonBoss;
class LevelBossManager;

class DragonAction : public FSMAction {
public:
    static constexpr float FlyDuration = 1.2f;
    static constexpr float TimeStayOnGround = 3.0f;
    static constexpr float DelayTimeToAttackAfterLanded = 0.3f;
    static constexpr float PrepareToFlyOutTime = 0.7f;
    static constexpr int32_t AttackFullMapIndex = 2;
    static constexpr float kAttackWindowStart = 1.5f;  // seconds since the fly-in began
    static constexpr float kAttackWindowEnd = 2.3f;
    static constexpr float kRetractConeAt = 3.3f;   // the cone goes in, announcing the take-off
    static constexpr float kOutOfViewRise = 90.0f;  // metres above the camera
    static constexpr float kConeSeconds = 0.3f;

    // The landing points are shuffled at once; the dragon is switched off until Enter.
    DragonAction(FSMState* owner, LevelBossManager& level, DragonBoss& dragon,
                 std::vector<engine::Ref<engine::GameObject>> positions,
                 CameraController* cameraController);

    void OnEnter() override;
    void OnUpdate() override;
    void OnExit() override;

    bool FliedIn() const { return fliedIn; }
    int32_t AttackIndex() const { return attackIndex; }
    // The landing point the next fly-in goes to, and how many landings there were.
    engine::GameObject* PeekNextPosition() const;
    int32_t Landings() const { return landings_; }
    const std::vector<engine::Ref<engine::GameObject>>& Positions() const { return positions; }

private:
    void Shuffle();
    engine::GameObject* NextPosition();
    float OutOfViewHeight() const;
    void FlyIn();
    void FlyOut();
    void ShowCone(bool show, float seconds);

    engine::Ref<LevelBossManager> level_;
    engine::Ref<DragonBoss> dragonBoss;
    std::vector<engine::Ref<engine::GameObject>> positions;
    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::GameObject> player_;
    size_t randomIndex = 0;
    float lastFlyInTime = 0.0f;   // game clock
    float lastFlyOutTime = 0.0f;  // game clock
    int32_t attackIndex = -1;
    int32_t landings_ = 0;
    bool fliedIn = false;
    bool fovOff = false;
};

}  // namespace brakko
