// GlDevice: executes FrameData with OpenGL 3.3 core / GLES 3.0 on the current context. It owns
// the programs, the instance buffer, the shadow map and the offscreen framebuffers, and mirrors
// meshes and textures in GL objects, updating buffers in place when new data fits. The UI's
// draw list, when the frame has one, is drawn last over the whole target.
// Create it after the context is current and destroy it before the context goes.
#pragma once

#include "engine/render/internal/frame_data.h"
#include "engine/render/internal/gpu_binding.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::render_internal {

class GlDevice : public GpuReleaseSink {
public:
    enum class Target {
        Default,    // the window's back buffer
        Offscreen,  // the offscreen backend's frame
        Image,      // single-camera captures (screenshots)
    };

    // Null, with the reason in `error`, when a program does not build or the shadow map's
    // framebuffer is incomplete.
    static std::unique_ptr<GlDevice> Create(bool gles, int shadowMapSize, std::string* error);
    ~GlDevice() override;

    // Draws the frame; returns the draws of its UI pass (the scene's are counted as it is built).
    int Execute(const FrameData& frame, Target target, int width, int height);
    // RGBA8, top row first. False when the target was never drawn at that size.
    bool ReadPixels(Target target, int width, int height, std::span<uint8_t> out) const;

    void ReleaseMesh(uint32_t slot) override;
    void ReleaseTexture(uint32_t slot) override;

private:
    struct Program {
        uint32_t id = 0;
        int viewProjection = -1;
        int shadowMatrix = -1;
        int mainTexST = -1;
        int mainTex = -1;
        int emissionMap = -1;
        int shadowMap = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int ambient = -1;
        int ambientGround = -1;
        int fog = -1;
        int shadowTexel = -1;
        int rim = -1;
        int worldUvScale = -1;
        int cameraPosition = -1;
        int shadows = -1;
        int shadowStrength = -1;
        int shadowBias = -1;
        int metallic = -1;
        int glossiness = -1;
        int inverseViewProjection = -1;
        int skyColor = -1;
        int horizonColor = -1;
        int groundColor = -1;
        int screenSize = -1;
        int fontAtlas = -1;
    };
    struct GlMesh {
        uint32_t vao = 0;
        uint32_t vbo = 0;
        uint32_t ibo = 0;
    };
    struct Framebuffer {
        uint32_t fbo = 0;
        uint32_t color = 0;
        uint32_t depth = 0;
        int width = 0;
        int height = 0;
    };

    GlDevice() = default;
    bool BuildProgram(Program& p, const char* vertex, const char* fragment, std::string* error,
                      const char* defines = "");
    bool EnsureFramebuffer(Framebuffer& fb, int width, int height);
    const Framebuffer* FramebufferFor(Target target) const;
    GlMesh& PrepareMesh(Mesh& mesh);
    uint32_t PrepareTexture(Texture* texture);
    void UploadInstances(const FrameData& frame);
    void BindInstances(uint32_t firstInstance);
    void DrawShadowPass(const FrameData& frame);
    void DrawCameraPass(const FrameData& frame, const CameraPass& pass);
    void DrawSky(const CameraPass& pass, const LightData& light);
    void UseMaterial(const Material& material, const FrameData& frame, const CameraPass& pass);
    int DrawUi(const UiDrawList& list, int width, int height);  // returns its draws
    void UploadFontAtlas(const UiAtlasImage& atlas);

    bool gles_ = false;
    uint32_t epoch_ = 0;
    Program lit_;
    Program litSoft_;  // LightingQuality::Soft
    Program unlit_;
    Program depth_;
    Program sky_;
    Program skySoft_;
    Program ui_;
    uint32_t emptyVao_ = 0;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // instances
    int shadowMapSize_ = 0;
    uint32_t shadowTexture_ = 0;
    uint32_t shadowFbo_ = 0;
    bool shadowsThisFrame_ = false;
    const UiDrawList* uiUploadedList_ = nullptr;  // what the UI buffers hold
    uint64_t uiUploadedRevision_ = 0;
    uint32_t uiVao_ = 0;
    uint32_t uiVertexBuffer_ = 0;
    uint32_t uiIndexBuffer_ = 0;
    size_t uiVertexCapacity_ = 0;  // vertices
    size_t uiIndexCapacity_ = 0;   // indices
    uint32_t fontTexture_ = 0;
    uint64_t fontVersion_ = 0;
    int fontWidth_ = 0;
    int fontHeight_ = 0;
    Framebuffer offscreen_;
    Framebuffer image_;

    std::vector<GlMesh> meshes_{1};      // slot 0 is "none"
    std::vector<uint32_t> textures_{1};  // GL names by slot
    std::vector<uint32_t> freeMeshSlots_;
    std::vector<uint32_t> freeTextureSlots_;
};

}  // namespace engine::render_internal
