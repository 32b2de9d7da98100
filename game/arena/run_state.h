// RunState: the run as the actors of a match see it: the pools, the profile, the level record,
// the statistics, the role data and templates, the game states to plug into, and the level being
// played. GameManager derives from it and drives it; characters, weapons, collectibles and
// appearance read it through Current() and never see the match that runs it.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/vocabulary/data_level.h"
#include "game/vocabulary/enums.h"
#include "game/vocabulary/game_states.h"
#include "game/vocabulary/stats.h"

#include <memory>
#include <vector>

namespace engine {
class Template;
}

namespace brakko {

class CharactersContainer;
class CollectibleContainer;
class LevelState;
class PlayerDataManager;
class Profile;
class RoleData;

class RunState : public engine::Component {
public:
    ~RunState() override;

    // The run's GameManager, or null before it wakes and after it goes.
    static RunState* Current();

    // --- Scene values ---
    engine::Ref<PlayerDataManager> playerDataManager;
    std::vector<RoleData*> roleDatas;
    float SpeedPoweupBonus = 0.0f;
    std::vector<engine::Template*> characterPrefabs;
    std::vector<engine::Template*> collectiblePrefabs;

    // --- Run state ---
    bool IsChooseSpeedupPowerup = false;
    bool IsShowAdOpen = true;
    engine::Event<LevelResult> OnLevelEnd;
    engine::Event<> OnRevive;

    bool IsLevelLoading() const { return isLevelLoading_; }
    DataLevel& GetDataLevel() { return dataLevel_; }
    GameStates& States() { return *states_; }
    Profile& GetProfile() { return *profile_; }
    static Stats& GetStats();
    int32_t CurrentLevel() const { return dataLevel_.level; }
    // The level being played, or null between levels.
    LevelState* CurrentLevelState() const;
    PlayerDataManager* GetPlayerDataManager() const;
    CharactersContainer& CharacterPool() { return *characterPool_; }
    CollectibleContainer& CollectiblePool() { return *collectiblePool_; }

    // A key was picked up on the current level (the match decides what it earns).
    virtual void OnKeyCollected() = 0;

protected:
    RunState();
    // Makes this the run every actor reads; GameManager calls it when it wakes.
    void BecomeCurrent();
    void StopBeingCurrent();

    bool isLevelLoading_ = false;
    // The game's record; every change is saved through the player data, which caches it.
    DataLevel dataLevel_;
    std::unique_ptr<GameStates> states_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<CharactersContainer> characterPool_;
    std::unique_ptr<CollectibleContainer> collectiblePool_;
    engine::Ref<LevelState> currentLevel_;
};

}  // namespace brakko
