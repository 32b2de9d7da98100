/*
 * Switches all boosters off, then switches on the ones GetId draws. The bag outlives each Setup,
 * so what one phase leaves in it is drawn first in the next.
 */
#include "game/ui/hud/booster_manager.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"

#include <algorithm>

namespace brakko {

void BoosterManager::Setup() {
    for (const engine::Ref<engine::GameObject>& booster : ListBoosters) {
        if (engine::GameObject* o = booster.Get()) {
            o->SetActive(false);
        }
    }
    if (ListBoosters.empty()) {
        return;
    }
    int32_t last = -1;
    for (int32_t i = 0; i < kShown; ++i) {
        last = GetId(last);
        if (engine::GameObject* o = ListBoosters[size_t(last)].Get()) {
            o->SetActive(true);
        }
    }
}

int32_t BoosterManager::GetId(int32_t last) {
    // From {0, 1, 2} a first phase may take 2 and 0. The next takes 1, finds the bag empty and
    // refills it with {0, 2}.
    if (listIdTmp.empty()) {
        for (int32_t i = 0; i < int32_t(ListBoosters.size()); ++i) {
            if (i != last) {
                listIdTmp.push_back(i);
            }
        }
    }
    if (listIdTmp.empty()) {
        return std::max(last, 0);  // a single booster: it is the only choice
    }
    const size_t k = size_t(engine::Random::RangeInt(0, int(listIdTmp.size())));
    const int32_t id = listIdTmp[k];
    listIdTmp.erase(listIdTmp.begin() + ptrdiff_t(k));
    return id;
}

}  // namespace brakko
