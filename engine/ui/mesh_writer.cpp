/*
 * Turns widget geometry into vertices, indices and draw commands in the shared draw list.
 * BeginElement loads the element's transform, clip and alpha; SetTexture then chooses how later
 * vertices are sampled, and the add methods append to the list. OpenCommand decides whether new
 * triangles join the last command or start another. SetTexture has to come before the vertices it
 * is for, because each vertex stores the sample mode current when it is added.
 */
#include "engine/ui/mesh_writer.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

uint32_t PackUiColor(const glm::vec4& color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return uint32_t(c.x) | (uint32_t(c.y) << 8) | (uint32_t(c.z) << 16) | (uint32_t(c.w) << 24);
}

void UiMeshWriter::BeginElement(const glm::mat3& localToScreen, const UiClipRect& clip, float alpha,
                                float canvasScale) {
    toScreen_ = localToScreen;
    clip_ = clip;
    alpha_ = alpha;
    canvasScale_ = canvasScale;
    sample_ = UiSample::White;
    texture_ = 0;
    // Makes the first triangle check the clip again, even if the widget never calls SetTexture.
    commandOpen_ = false;
}

void UiMeshWriter::SetTexture(UiTextureKind kind, uint32_t texture) {
    const bool text = kind == UiTextureKind::FontAtlas;
    // Text keeps texture 0, so OpenCommand lets it share a command with any texture.
    texture_ = text ? 0 : texture;
    sample_ = text ? UiSample::Text : texture_ == 0 ? UiSample::White : UiSample::Texture;
    OpenCommand();
}

void UiMeshWriter::OpenCommand() {
    if (!list_.commands.empty()) {
        UiDrawCommand& last = list_.commands.back();
        // Only the last command is a candidate, which preserves draw order. Under one clip, plain
        // colour followed by texture 7 turns the command into a texture 7 one, text then still
        // fits, and texture 9 starts a new command.
        if (last.clip == clip_ &&
            (texture_ == 0 || last.texture == 0 || last.texture == texture_)) {
            if (texture_ != 0) {
                last.texture = texture_;
            }
            commandOpen_ = true;
            return;
        }
    }
    UiDrawCommand command;
    command.texture = texture_;
    command.clip = clip_;
    command.firstIndex = uint32_t(list_.indices.size());
    list_.commands.push_back(command);
    commandOpen_ = true;
}

uint32_t UiMeshWriter::AddVertex(const glm::vec2& local, const glm::vec2& uv,
                                 const glm::vec4& color) {
    const glm::vec3 p = toScreen_ * glm::vec3(local, 1.0f);
    const glm::vec4 c(color.x, color.y, color.z, color.w * alpha_);
    list_.vertices.push_back(UiVertex{glm::vec2(p), uv, PackUiColor(c), sample_});
    return uint32_t(list_.vertices.size() - 1);
}

void UiMeshWriter::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (!commandOpen_) {
        OpenCommand();
    }
    list_.indices.push_back(a);
    list_.indices.push_back(b);
    list_.indices.push_back(c);
    // Indices are only ever appended here, so the last command's range stays contiguous from its
    // firstIndex.
    list_.commands.back().indexCount += 3;
}

void UiMeshWriter::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                           const glm::vec2& uvMax, const glm::vec4& color) {
    // Local y grows up but v grows down, so the bottom corners take uvMax.y.
    const uint32_t bl = AddVertex(min, {uvMin.x, uvMax.y}, color);
    const uint32_t br = AddVertex({max.x, min.y}, uvMax, color);
    const uint32_t tr = AddVertex(max, {uvMax.x, uvMin.y}, color);
    const uint32_t tl = AddVertex({min.x, max.y}, uvMin, color);
    AddTriangle(bl, br, tr);
    AddTriangle(bl, tr, tl);
}

}  // namespace engine
