/*
 * Awake gives each item that is set a link to this panel, through which a purchase reaches InitAll
 * and refreshes them all.
 */
#include "game/ui/lobby/ui_upgrade.h"

#include "game/ui/lobby/ui_upgrade_item.h"

namespace brakko {

void UIUpgrade::Awake() {
    for (engine::Ref<UIUpgradeItem>& item : items) {
        if (UIUpgradeItem* i = item.Get()) {
            i->SetOwner(this);
        }
    }
}

void UIUpgrade::InitAll() {
    for (engine::Ref<UIUpgradeItem>& item : items) {
        if (UIUpgradeItem* i = item.Get()) {
            i->Init();
        }
    }
}

}  // namespace brakko
