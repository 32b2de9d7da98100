// The UI's content types: canvases, rect transforms, the widgets and the touch controls, so UI
// screens can be templates under content/ui/. Call after RegisterRenderTypes (images name
// sprites of its SpriteAtlasAsset).
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
