/*
 * Copies a level's look into the render settings and the scene's light, then finds its sky by path
 * in the shared store.
 */
#include "game/arena/level_theme.h"

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material_asset.h"
#include "engine/render/render_system.h"
#include "engine/scene/world.h"
#include "game/common/prefab_storage.h"

namespace brakko {

bool LevelTheme::Apply(const PrefabStorage* store, engine::RenderSystem& render) const {
    engine::RenderSettings& settings = render.settings();
    settings.ambientLight = ambientSky;
    settings.ambientGround = ambientGround;
    settings.fogColor = fogColor;
    settings.fogDensity = fogDensity;
    // A scene without a light skips these two values without a warning, and the result does not
    // depend on it.
    if (engine::Light* light = engine::World::Current().FindObjectOfType<engine::Light>()) {
        light->color = lightColor;
        light->intensity = lightIntensity;
    }
    if (store != nullptr) {
        // The sky comes last, so a false result still leaves the ambient, fog and light applied.
        // Null entries are skipped and the first matching path wins.
        for (engine::MaterialAsset* asset : store->skyboxes) {
            if (asset != nullptr && asset->path() == sky) {
                settings.skyMaterial = asset->material();
                return true;
            }
        }
    }
    engine::LogWarning("level theme '" + themeName + "': the shared store has no sky '" + sky +
                       "'; the sky stays as it was");
    return false;
}

}  // namespace brakko
