/*
 * Draws one quad over the rect, setting the texture first because vertices record their sample
 * mode.
 */
#include "engine/ui/raw_image.h"

#include "engine/ui/mesh_writer.h"

namespace engine {

void RawImage::Populate(UiMeshWriter& writer, const UiRect& rect) {
    writer.SetTexture(UiTextureKind::Texture, texture);
    writer.AddQuad(rect.min, rect.max(), uvRect.min, uvRect.max(), drawColor());
}

}  // namespace engine
