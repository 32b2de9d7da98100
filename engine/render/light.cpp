/*
 * Adds a light to the render system on enable and removes it on disable, if a system exists.
 */
#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace engine {

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Register(*this);
    }
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) {
        system->Unregister(*this);
    }
}

}  // namespace engine
