/*
 * Fills the match header from the current level and the remote config. Init refreshes the kill
 * counter first, so that happens even when there is no GameManager and the rest is skipped.
 */
#include "game/ui/hud/ui_level_info.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/match/level_manager.h"
#include "game/services/varnok_remote_config.h"
#include "game/ui/hud/ui_kill_counter.h"

#include <string>

namespace brakko {

void UILevelInfo::Init() {
    if (UIKillCounter* counter = killCounter.Get()) {
        counter->Init();
    }
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        return;
    }
    const int32_t level = gm->GetDataLevel().displayLevel;
    if (engine::Text* t = currentLevelText.Get()) {
        t->SetText(std::to_string(level));
    }
    if (engine::Text* t = nextLevelText.Get()) {
        // Widened to 64 bits before adding, so the largest int32_t level can't overflow.
        t->SetText(std::to_string(int64_t{level} + 1));
    }
    const LevelManager* manager = gm->CurrentLevelManager();
    if (engine::GameObject* o = objBonusTime.Get()) {
        o->SetActive(manager != nullptr && manager->isTimeLevel);
    }
    if (engine::GameObject* o = objBtnGift.Get()) {
        // The false passed along is the default, which keeps the gift hidden unless the config
        // turns it on.
        o->SetActive(VarnokRemoteConfig::GetBoolConfig(kGiftFlag, false));
    }
}

void UILevelInfo::Show(bool isShown) {
    gameObject().SetActive(isShown);
}

}  // namespace brakko
