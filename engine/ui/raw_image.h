// RawImage: any texture of the renderer (a video frame, a render target) drawn over its rect,
// showing the uvRect part of it (min is the top-left uv, v grows down).
#pragma once

#include "engine/ui/graphic.h"

#include <cstdint>

namespace engine {

class RawImage : public Graphic {
public:
    uint32_t texture = 0;  // the renderer's texture id; 0 draws white
    UiRect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};

    void Populate(UiMeshWriter& writer, const UiRect& rect) override;
    void HashDrawState(UiStateHash& hash) const override {
        Graphic::HashDrawState(hash);
        hash.Add(texture);
        hash.Add(uvRect);
    }
};

}  // namespace engine
