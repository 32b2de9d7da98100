// The UI pass of GlDevice: the draw list's triangles over the whole target, one program for
// textured, white and text quads (each vertex says which), one draw per command: scissored,
// alpha blended, no depth.
#include "engine/render/internal/gl_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render_internal {

namespace {
// As the programs' samplers were set up: the image on unit 0, the font atlas on unit 3.
constexpr GLint kUiTextureUnit = 0;
constexpr GLint kUiFontUnit = 3;
}  // namespace

void GlDevice::UploadFontAtlas(const UiAtlasImage& atlas) {
    if (atlas.pixels == nullptr || atlas.width <= 0 || atlas.height <= 0 ||
        (fontTexture_ != 0 && atlas.version == fontVersion_)) {
        return;
    }
    if (fontTexture_ == 0) {
        glGenTextures(1, &fontTexture_);
        glBindTexture(GL_TEXTURE_2D, fontTexture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Distance in red reads as (1, 1, 1, distance); the shader turns it into coverage.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.width != fontWidth_ || atlas.height != fontHeight_) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels);
        fontWidth_ = atlas.width;
        fontHeight_ = atlas.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    fontVersion_ = atlas.version;
}

int GlDevice::DrawUi(const UiDrawList& list, int width, int height) {
    if (list.commands.empty() || list.screenSize.x <= 0 || list.screenSize.y <= 0) {
        return 0;
    }
    UploadFontAtlas(list.fontAtlas);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer_);
    // An unchanged list (the UI rebuilds only on a change) is drawn from what was uploaded.
    if (&list != uiUploadedList_ || list.revision != uiUploadedRevision_) {
        if (list.vertices.size() > uiVertexCapacity_) {
            uiVertexCapacity_ = std::max(list.vertices.size(), size_t(4096));
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(uiVertexCapacity_ * sizeof(UiVertex)), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
                        list.vertices.data());
        if (list.indices.size() > uiIndexCapacity_) {
            uiIndexCapacity_ = std::max(list.indices.size(), size_t(6144));
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(uiIndexCapacity_ * sizeof(uint32_t)),
                         nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                        GLsizeiptr(list.indices.size() * sizeof(uint32_t)), list.indices.data());
        uiUploadedList_ = &list;
        uiUploadedRevision_ = list.revision;
    }

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(ui_.id);
    glUniform2f(ui_.screenSize, float(list.screenSize.x), float(list.screenSize.y));
    glActiveTexture(GL_TEXTURE0 + kUiFontUnit);
    glBindTexture(GL_TEXTURE_2D, fontTexture_ != 0 ? fontTexture_ : PrepareTexture(nullptr));
    glActiveTexture(GL_TEXTURE0 + kUiTextureUnit);
    // A capture at another size than the UI's screen stretches the UI over it.
    const float sx = float(width) / float(list.screenSize.x);
    const float sy = float(height) / float(list.screenSize.y);
    int draws = 0;
    for (const UiDrawCommand& c : list.commands) {
        if (c.indexCount == 0 || c.clip.width <= 0 || c.clip.height <= 0) {
            continue;
        }
        glBindTexture(GL_TEXTURE_2D,
                      PrepareTexture(c.texture != 0 ? Texture::FindById(c.texture) : nullptr));
        const int x0 = int(std::floor(float(c.clip.x) * sx));
        const int x1 = int(std::ceil(float(c.clip.x + c.clip.width) * sx));
        const int top = int(std::floor(float(c.clip.y) * sy));
        const int bottom = int(std::ceil(float(c.clip.y + c.clip.height) * sy));
        glScissor(x0, height - bottom, x1 - x0, bottom - top);  // GL counts rows from the bottom
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++draws;
    }
    glEnable(GL_DEPTH_TEST);
    return draws;
}

}  // namespace engine::render_internal
