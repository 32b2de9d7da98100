// LevelManager: the manager of one level scene. It sets its level up on its first frame and
// then hands itself to GameManager, which enters the lobby.
// TODO(match): spawning, roles, the death count and the result arrive with the match feature.
#pragma once

#include "engine/scene/component.h"
#include "game/match/enums.h"

namespace brakko {

class LevelManager : public engine::Component {
public:
    bool isTimeLevel = false;
    bool isPlayerRoleChoosable = true;
    LevelResult Result = LevelResult::NotDecided;

    bool IsPlayerRoleChoosable() const { return isPlayerRoleChoosable; }
    void Revive() {}

    void Start() override;
};

}  // namespace brakko
