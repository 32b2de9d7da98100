// The character's white flash: the emission keyword on its body's material.
#include "engine/render/mesh_renderer.h"
#include "game/appearance/skin_changer.h"
#include "game/characters/character.h"

namespace brakko {

void Character::SetEmission(bool on) {
    SkinChanger* skin = skinCharater.Get();
    engine::MeshRenderer* body = skin != nullptr ? skin->bodyMesh.Get() : nullptr;
    if (body == nullptr) {
        return;
    }
    if (engine::Material* material = body->material()) {
        if (on) {
            material->EnableKeyword("_EMISSION");
        } else {
            material->DisableKeyword("_EMISSION");
        }
    }
}

}  // namespace brakko
