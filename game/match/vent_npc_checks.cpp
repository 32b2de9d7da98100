/*
 * Walks all objects of a scene and appends a line of text for each gap in a vent NPC's setup,
 * leaving earlier entries in the list.
 */
#include "game/match/vent_npc_checks.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/characters/vent_lit.h"
#include "game/characters/vent_npc.h"

namespace brakko {

void CheckVentNpcs(const engine::Scene& scene, std::string_view name,
                   std::vector<std::string>* problems) {
    for (size_t i = 0; i < scene.objectCount(); ++i) {
        const engine::GameObject& o = scene.object(i);
        const VentNpc* npc = o.GetComponent<VentNpc>();
        if (npc == nullptr) {
            continue;
        }
        const std::string at = std::string(name) + ": vent NPC '" + o.name() + "' ";
        const VentLit* vent = npc->ventLit.Get();
        // The lid can only be looked at once the vent exists, so at most one of these two is
        // reported. The hiding spot is tested separately, so one NPC can yield two problems.
        if (vent == nullptr) {
            problems->push_back(at + "has no vent (ventLit is empty)");
        } else if (!vent->lit) {
            problems->push_back(at + "has a vent without a lid (VentLit.lit is empty)");
        }
        if (!npc->hidingSpot) {
            problems->push_back(at + "has no hiding spot (hidingSpot is empty)");
        }
    }
}

}  // namespace brakko
