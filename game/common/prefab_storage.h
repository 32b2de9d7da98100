// PrefabStorage: the shared templates of the game (ice block ...), on the main scene.
// Instance is the last one enabled, or null.
// TODO(pools): the rest of the shared asset store arrives with the pools feature.
#pragma once

#include "engine/scene/component.h"

namespace engine {
class Template;
}

namespace brakko {

class PrefabStorage : public engine::Component {
public:
    static PrefabStorage* Instance;

    engine::Template* iceTemplate = nullptr;

    void OnEnable() override { Instance = this; }
    void OnDisable() override {
        if (Instance == this) {
            Instance = nullptr;
        }
    }
};

}  // namespace brakko
