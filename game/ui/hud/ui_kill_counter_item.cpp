/*
 * Shows or hides a slot's dead mark, and punches the mark's scale on every call that reports the
 * slot dead, repeated calls included.
 */
#include "game/ui/hud/ui_kill_counter_item.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace brakko {

void UIKillCounterItem::SetAlive(bool isAlive) {
    engine::GameObject* mark = imgDead.Get();
    if (mark == nullptr) {
        return;
    }
    mark->SetActive(!isAlive);
    if (!isAlive) {
        engine::Tween::PunchScale(mark->transform(), glm::vec3(1.3f), 0.5f, 5, 1.0f);
    }
}

}  // namespace brakko
