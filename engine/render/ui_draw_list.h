// UiDrawList: the triangles of every active canvas for one frame, for the renderer to draw in
// order with alpha blending (src alpha, one minus src alpha; colours are straight, not
// premultiplied). Positions are screen pixels with the origin at the top-left corner and y going
// down, so the renderer projects with ortho(0, width, height, 0). Rebuilt by UiSystem::Render
// when something in it changed, into buffers kept from frame to frame: a steady frame
// allocates nothing.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// What a vertex's triangles show: the command's texture times the colour, the colour alone, or
// text from the font atlas (UiDrawList::fontAtlas, A8 signed distance, 128 on the outline:
// sampled as (1, 1, 1, a), thresholded at 0.5). Kept per vertex so that panels, icons and text
// under one scissor draw in one call.
enum class UiSample : uint8_t { Texture, White, Text };

// One vertex: 24 bytes. `color` is RGBA8 with red in the lowest byte (upload as four
// normalised unsigned bytes); it multiplies the texel.
struct UiVertex {
    glm::vec2 position;  // screen pixels, top-left origin, y down
    glm::vec2 uv;        // texture coordinates, (0, 0) the first texel row of the image
    uint32_t color;
    UiSample sample = UiSample::White;
    uint8_t padding[3] = {0, 0, 0};
};

// What a widget draws with: a texture of the renderer's (by id; 0 means none, plain colour) or
// the font atlas.
enum class UiTextureKind : uint8_t {
    Texture,
    FontAtlas,
};

// A scissor rectangle in screen pixels, top-left origin (glScissor wants y = height - y - h).
struct UiClipRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const UiClipRect&) const = default;
};

// Draw indices [firstIndex, firstIndex + indexCount) of UiDrawList::indices as triangles, with
// this scissor, the font atlas, and this texture for the vertices that sample one (0: none of
// them does). One command is one draw call; commands are in back-to-front order.
struct UiDrawCommand {
    uint32_t texture = 0;
    UiClipRect clip;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// The font atlas as the renderer sees it: width x height bytes of distance, row 0 at v = 0.
// `version` changes whenever the pixels do; re-upload when it differs from the uploaded one.
struct UiAtlasImage {
    const uint8_t* pixels = nullptr;  // null when no text was ever drawn
    int width = 0;
    int height = 0;
    uint64_t version = 0;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;  // into vertices; three per triangle
    std::vector<UiDrawCommand> commands;
    // Shared by every text; valid until the next rebuild.
    UiAtlasImage fontAtlas;
    glm::ivec2 screenSize{0, 0};
    // New at every rebuild, unique across lists: a renderer that uploaded this revision may
    // draw what it has.
    uint64_t revision = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace engine
