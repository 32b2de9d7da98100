// BoosterManager: the booster offer of each pre-start phase. Setup shows two of the three
// boosters, drawn from a bag of indices that refills (without the booster just shown) when
// empty, so the two of a phase differ and the bag spans phases.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace brakko {

class BoosterManager : public engine::Component {
public:
    static constexpr int32_t kShown = 2;

    // The booster objects, indices 0 to 2.
    std::vector<engine::Ref<engine::GameObject>> ListBoosters;
    // Indices not yet shown.
    std::vector<int32_t> listIdTmp;

    void Setup();
    // A drawn index; `last` (-1: none) is left out when the bag refills.
    int32_t GetId(int32_t last);
};

}  // namespace brakko
