/*
 * Sets the label's enabled state again on every update, which also turns it off while there is no
 * GameManager.
 */
#include "game/ui/hud/bonus_text.h"

#include "engine/ui/text.h"
#include "game/match/game_manager.h"

namespace brakko {

void BonusText::Update() {
    if (engine::Text* text = textUGUI.Get()) {
        GameManager* gm = GameManager::Instance;
        text->SetEnabled(gm != nullptr &&
                         gm->GameStateController().CurrentGameState == GameState::IN_GAME);
    }
}

}  // namespace brakko
