// PlayerAttackTrigger: the on-screen attack button. A press asks the player's character to
// attack; nothing happens while a level loads or before the level has a player (the character
// itself refuses while it cannot attack).
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}

namespace brakko {

class PlayerAttackTrigger : public engine::Component {
public:
    engine::Ref<engine::Button> button;

    static void RequestAttack();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken click_;
};

}  // namespace brakko
