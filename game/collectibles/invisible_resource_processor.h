// InvisibleResourceProcessor: the invisibility power-up. While it lasts the player sees itself
// as an outline and a bot is not drawn at all. Stacked pickups of one resource value share the
// appearance the first one saved: a new pickup copies it from the newest processor and takes
// over the restoring, so only the newest turns its holder visible again. The turn-visible timer
// runs on the run's object (it outlives the holder's own object being switched off). Invisibility
// alone protects from nothing.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "game/collectibles/resource_processors.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
}  // namespace engine

namespace brakko {

class Character;

class InvisibleResourceProcessor : public CollectibleResourceProcessor {
public:
    // One mesh's materials as they were before turning invisible.
    struct SavedMaterials {
        engine::Ref<engine::MeshRenderer> renderer;
        std::vector<std::shared_ptr<engine::Material>> materials;
    };
    using MaterialList = std::vector<SavedMaterials>;

    InvisibleResourceProcessor(const CollectibleResource& resource, Collector& collector);
    ~InvisibleResourceProcessor() override;

    void TurnInvisible();
    // Restores the saved materials, once, and only while this processor may.
    void TurnVisible();
    void Clear() override;

    bool CanTurnVisible = true;
    // Whether the character wears an invisible look now (until its newest pickup restores it).
    static bool IsInvisible(const Character& character);
    const MaterialList& OriginalBodyMaterials() const { return originalBodyMaterials; }
    const MaterialList& OriginalHatMaterials() const { return originalHatMaterials; }
    const MaterialList& OriginalSkillMaterials() const { return originalSkillMaterials; }
    const MaterialList& OriginalHandMaterials() const { return originalHandMaterials; }

private:
    void SaveCurrentLook();
    static std::vector<const Character*>& Holders();

    MaterialList originalHatMaterials;
    MaterialList originalBodyMaterials;
    MaterialList originalSkillMaterials;
    MaterialList originalHandMaterials;
    engine::RoutineHandle timer;
    engine::Ref<engine::Component> timerHost;
    // Read by the timer: it must not reach a processor that was dropped.
    std::shared_ptr<InvisibleResourceProcessor*> self;
};

}  // namespace brakko
