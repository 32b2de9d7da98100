// FrameData: one frame's draws, prepared on the CPU by the RenderSystem and executed by the GL
// device (or dropped, headless). Batches index ranges of `instances`; every batch is one draw.
// All vectors are cleared, never shrunk, so a steady frame reuses their capacity.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/internal/merged_meshes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/ui_draw_list.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace engine::render_internal {

struct InstanceData {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;  // rgb emitted light; w = 1 where the renderer receives shadows
};

struct DrawBatch {
    Mesh* mesh;
    const Material* material;  // the first instance's (all share its draw state); null in shadow
    uint32_t firstInstance;
    uint32_t instanceCount;
};

struct CameraPass {
    glm::mat4 view;
    glm::mat4 projection;
    glm::vec3 position;
    RectInt viewport;
    CameraClear clear;
    Color background;
    const Material* sky;  // drawn first when set
    uint32_t firstBatch;
    uint32_t opaqueBatches;
    uint32_t transparentBatches;  // follow the opaque ones
};

struct ShadowPass {
    bool enabled = false;
    glm::mat4 viewProjection{1.0f};
    uint32_t firstBatch = 0;
    uint32_t batchCount = 0;
    float bias = 0.003f;
    float strength = 0.0f;
};

struct LightData {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color{0.0f};                       // colour * intensity; black without a light
    Color ambient{1.0f};
    Color ambientGround{1.0f};
    Color fog{0.0f};  // rgb colour, a density per metre
    bool soft = false;
};

// What the builder knows of a registered renderer this frame.
struct RendererFrame {
    glm::mat4 model;
    glm::vec3 center;
    float radius;
    Mesh* mesh;  // null: nothing to draw
    Color color;
    Color emission;
};

struct DrawItem {
    uint64_t key;     // material draw-state hash << 32 | mesh id (shadow: mesh id)
    float depth;      // view depth of the bounds centre
    uint32_t source;  // renderer index, or particle index with kParticleBit
    uint32_t materialSlot;
};
constexpr uint32_t kParticleBit = 0x80000000u;

struct FrameData {
    std::vector<InstanceData> instances;
    std::vector<DrawBatch> batches;
    std::vector<CameraPass> passes;
    ShadowPass shadow;
    LightData light;
    const UiDrawList* ui = nullptr;  // drawn over the camera passes when set

    std::vector<RendererFrame> renderers;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<uint8_t> merged;  // per transparent item: already drawn inside a merged mesh
    MergedMeshes mergedMeshes;

    void Clear() {
        instances.clear();
        batches.clear();
        passes.clear();
        shadow = ShadowPass{};
        light = LightData{};
        ui = nullptr;
        opaque.clear();
        transparent.clear();
        mergedMeshes.Reset();
    }
};

}  // namespace engine::render_internal
