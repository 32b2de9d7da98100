/*
 * Executes a prepared FrameData with OpenGL, using the same path for desktop GL 3.3 and GLES 3.0.
 * Create builds the programs and fixed buffers; Execute then uploads meshes and instances, draws
 * the shadow map, the camera passes and last the UI. GPU copies of meshes and textures sit in slot
 * arrays, and each Mesh or Texture carries a binding with its slot and uploaded revision, so
 * unchanged data is not sent again. The draw passes read those slots directly and depend on
 * Execute having prepared every mesh. The GL context must be current for every call that reaches
 * GL, the destructor included.
 */
#include "engine/render/internal/gl_device.h"

#include "engine/render/internal/gl_shaders.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render_internal {

namespace {

// Attribute locations of the per-instance data, after the mesh's own 0 to 3. A mat4 takes four
// locations, so the model fills 4 to 7. The vertex shaders have to use the same numbers.
constexpr GLuint kInstanceModel = 4;
constexpr GLuint kInstanceColor = 8;
constexpr GLuint kInstanceEmission = 9;
// Texture units, one per sampler. They must differ, since GL refuses to draw when samplers of
// different types, such as a colour and a shadow sampler, share a unit.
constexpr GLint kMainTexUnit = 0;
constexpr GLint kEmissionUnit = 1;
constexpr GLint kShadowUnit = 2;
constexpr GLint kUiFontUnit = 3;

// Returns the shader's name, or 0 with the compile log in `error`; a failed shader is deleted
// here. GLSL ES has no default precision for sampler2DShadow, so the GLES header gives one.
GLuint Compile(GLenum stage, const char* body, const char* defines, bool gles, std::string* error) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    // #version has to come before everything else, and the defines must precede the body that
    // tests them.
    const char* sources[3] = {header, defines, body};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Builds a complete device or returns null with the reason in `error`; the partly built device is
// then destroyed.
std::unique_ptr<GlDevice> GlDevice::Create(bool gles, int shadowMapSize, std::string* error) {
    std::string why;
    std::unique_ptr<GlDevice> d(new GlDevice());
    d->gles_ = gles;
    constexpr const char* kSoft = "#define SOFT 1\n";
    // The soft variants compile the same sources with SOFT defined. The chain stops at the first
    // failure, so `why` describes that one.
    if (!d->BuildProgram(d->lit_, kMeshVertexShader, kLitFragmentShader, &why) ||
        !d->BuildProgram(d->litSoft_, kMeshVertexShader, kLitFragmentShader, &why, kSoft) ||
        !d->BuildProgram(d->unlit_, kMeshVertexShader, kUnlitFragmentShader, &why) ||
        !d->BuildProgram(d->depth_, kDepthVertexShader, kDepthFragmentShader, &why) ||
        !d->BuildProgram(d->sky_, kSkyVertexShader, kSkyFragmentShader, &why) ||
        !d->BuildProgram(d->skySoft_, kSkyVertexShader, kSkyFragmentShader, &why, kSoft) ||
        !d->BuildProgram(d->ui_, kUiVertexShader, kUiFragmentShader, &why)) {
        *error = why;
        return nullptr;
    }
    // The core profile needs a bound vertex array even for a draw without attributes, as the sky's
    // is.
    glGenVertexArrays(1, &d->emptyVao_);
    glGenBuffers(1, &d->instanceBuffer_);
    glGenVertexArrays(1, &d->uiVao_);
    glGenBuffers(1, &d->uiVertexBuffer_);
    glGenBuffers(1, &d->uiIndexBuffer_);
    // The vertex array stores the index buffer binding and, through each glVertexAttribPointer,
    // the vertex buffer bound at that moment. Both buffers are therefore bound after it and before
    // the pointers are set.
    glBindVertexArray(d->uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, d->uiVertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d->uiIndexBuffer_);
    const auto uiStride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0. The sample byte below is not:
    // 2 arrives as 2.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, uiStride,
                          reinterpret_cast<void*>(offsetof(UiVertex, sample)));
    glBindVertexArray(0);
    d->shadowMapSize_ = shadowMapSize;
    // With size 0 there is no shadow framebuffer, and Execute leaves the shadow pass out.
    if (shadowMapSize > 0) {
        glGenTextures(1, &d->shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, d->shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Lookups return the result of a depth comparison instead of the depth. GLES 3.0 accepts
        // linear filtering on a depth texture only in this mode.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &d->shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, d->shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                               d->shadowTexture_, 0);
        // The framebuffer has no colour attachment, so colour output and reading are turned off;
        // GL 3.3 may call it incomplete otherwise.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            *error = "shadow map framebuffer incomplete (" + std::to_string(status) + ")";
            return nullptr;
        }
    }
    // The epoch is written into each binding made here and ties its slot number to this device's
    // arrays. Registering last means that no device that failed to build becomes the sink.
    d->epoch_ = SetGpuReleaseSink(d.get());
    return d;
}

GlDevice::~GlDevice() {
    // Cleared first, so that meshes and textures outliving the device do not report their release
    // to it.
    SetGpuReleaseSink(nullptr);
    for (GlMesh& m : meshes_) {
        // ReleaseMesh zeroes a freed slot, so 0 marks one with nothing to delete; textures follow
        // the same rule.
        if (m.vao != 0) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    }
    for (uint32_t t : textures_) {
        if (t != 0) {
            glDeleteTextures(1, &t);
        }
    }
    for (Framebuffer* fb : {&offscreen_, &image_}) {
        if (fb->fbo != 0) {
            glDeleteFramebuffers(1, &fb->fbo);
            glDeleteRenderbuffers(1, &fb->color);
            glDeleteRenderbuffers(1, &fb->depth);
        }
    }
    if (shadowFbo_ != 0) {
        glDeleteFramebuffers(1, &shadowFbo_);
        glDeleteTextures(1, &shadowTexture_);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &uiVao_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteBuffers(1, &uiIndexBuffer_);
    if (fontTexture_ != 0) {
        glDeleteTextures(1, &fontTexture_);
    }
    for (Program* p : {&lit_, &litSoft_, &unlit_, &depth_, &sky_, &skySoft_, &ui_}) {
        glDeleteProgram(p->id);
    }
}

// Compiles and links one program and looks up its uniforms. On failure `error` holds the log; a
// program that fails to link keeps its id, which the destructor deletes.
bool GlDevice::BuildProgram(Program& p, const char* vertex, const char* fragment,
                            std::string* error, const char* defines) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, gles_, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, gles_, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof(log), nullptr, log);
        *error = std::string("program link: ") + log;
        return false;
    }
    // A uniform the program lacks gives -1, and GL ignores writes to -1. One Program layout can
    // thus serve lit, sky, depth and UI shaders alike.
    const auto loc = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
    p.viewProjection = loc("uViewProjection");
    p.shadowMatrix = loc("uShadowMatrix");
    p.mainTexST = loc("uMainTexST");
    p.mainTex = loc("uMainTex");
    p.emissionMap = loc("uEmissionMap");
    p.shadowMap = loc("uShadowMap");
    p.lightDirection = loc("uLightDirection");
    p.lightColor = loc("uLightColor");
    p.ambient = loc("uAmbient");
    p.ambientGround = loc("uAmbientGround");
    p.fog = loc("uFog");
    p.shadowTexel = loc("uShadowTexel");
    p.rim = loc("uRim");
    p.worldUvScale = loc("uWorldUvScale");
    p.cameraPosition = loc("uCameraPosition");
    p.shadows = loc("uShadows");
    p.shadowStrength = loc("uShadowStrength");
    p.shadowBias = loc("uShadowBias");
    p.metallic = loc("uMetallic");
    p.glossiness = loc("uGlossiness");
    p.inverseViewProjection = loc("uInverseViewProjection");
    p.skyColor = loc("uSkyColor");
    p.horizonColor = loc("uHorizonColor");
    p.groundColor = loc("uGroundColor");
    p.screenSize = loc("uScreenSize");
    p.fontAtlas = loc("uFontAtlas");
    // glUniform writes to the program in use. Sampler units stay stored in the program, so setting
    // them once here is enough.
    glUseProgram(p.id);
    glUniform1i(p.mainTex, kMainTexUnit);
    glUniform1i(p.fontAtlas, kUiFontUnit);
    glUniform1i(p.emissionMap, kEmissionUnit);
    glUniform1i(p.shadowMap, kShadowUnit);
    return true;
}

// Gives `fb` colour and depth storage of exactly this size. A matching size returns at once;
// another size keeps the three names and replaces their storage. The rebuild leaves `fb` bound.
bool GlDevice::EnsureFramebuffer(Framebuffer& fb, int width, int height) {
    if (fb.fbo != 0 && fb.width == width && fb.height == height) {
        return true;
    }
    if (fb.fbo == 0) {
        glGenFramebuffers(1, &fb.fbo);
        glGenRenderbuffers(1, &fb.color);
        glGenRenderbuffers(1, &fb.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, fb.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, fb.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb.depth);
    fb.width = width;
    fb.height = height;
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Null stands for the default framebuffer, whose size is not tracked here.
const GlDevice::Framebuffer* GlDevice::FramebufferFor(Target target) const {
    switch (target) {
        case Target::Offscreen:
            return &offscreen_;
        case Target::Image:
            return &image_;
        case Target::Default:
            break;
    }
    return nullptr;
}

// Returns the GPU copy of a mesh, creating it on first use and uploading only when its revision
// has moved on. It binds other vertex arrays and buffers, so it must not run between a draw's
// setup and the draw. The reference points into `meshes_` and may dangle once another mesh is
// prepared.
GlDevice::GlMesh& GlDevice::PrepareMesh(Mesh& mesh) {
    GpuBinding& b = mesh.gpuBinding();
    if (!IsBindingLive(b)) {
        uint32_t slot;
        if (!freeMeshSlots_.empty()) {
            slot = freeMeshSlots_.back();
            freeMeshSlots_.pop_back();
        } else {
            slot = uint32_t(meshes_.size());
            meshes_.emplace_back();
        }
        GlMesh& m = meshes_[slot];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Instance attributes advance once per instance, not per vertex. Their pointers are left
        // to BindInstances, since they change with each batch.
        for (GLuint a = kInstanceModel; a <= kInstanceEmission; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Revision 0 means nothing has been uploaded yet, and the zero capacities make the first
        // upload of any data allocate.
        b = GpuBinding{slot, epoch_, 0, 0, 0};
    }
    GlMesh& m = meshes_[b.slot];
    if (b.revision != mesh.revision()) {
        // The index buffer binding belongs to the vertex array, so this must be bound for the
        // index upload below to reach the mesh's own buffer.
        glBindVertexArray(m.vao);
        // A mesh changed after its first upload is a runtime mesh: keep it dynamic.
        const GLenum usage = b.revision == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
        const size_t vertices = mesh.vertexCount();
        const size_t indices = mesh.indices().size();
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        // Allocates for the mesh's reserved capacity, not just its current size: 100 vertices with
        // room for 256 allocate 256, and growth to 200 then only copies. Buffers do not shrink.
        if (vertices > b.vertexCapacity) {
            b.vertexCapacity = uint32_t(std::max(vertices, mesh.vertexCapacity()));
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertexCapacity * sizeof(Vertex)), nullptr,
                         usage);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices * sizeof(Vertex)),
                        mesh.vertices().data());
        if (indices > b.indexCapacity) {
            b.indexCapacity = uint32_t(std::max(indices, mesh.indexCapacity()));
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indexCapacity * sizeof(uint32_t)),
                         nullptr, usage);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices * sizeof(uint32_t)),
                        mesh.indices().data());
        b.revision = mesh.revision();
    }
    return m;
}

// Returns the texture's GL name after uploading a new revision; null is replaced by the white
// texture. An upload binds to the active texture unit, so callers select their unit first or the
// texture of another unit would be displaced.
uint32_t GlDevice::PrepareTexture(Texture* texture) {
    if (texture == nullptr) {
        texture = Texture::White().get();
    }
    GpuBinding& b = texture->gpuBinding();
    if (!IsBindingLive(b)) {
        uint32_t slot;
        if (!freeTextureSlots_.empty()) {
            slot = freeTextureSlots_.back();
            freeTextureSlots_.pop_back();
        } else {
            slot = uint32_t(textures_.size());
            textures_.push_back(0);
        }
        glGenTextures(1, &textures_[slot]);
        b = GpuBinding{slot, epoch_, 0, 0, 0};
    }
    const uint32_t name = textures_[b.slot];
    if (b.revision != texture->revision()) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        // Filter and wrap reach GL only together with a new revision. Only level 0 is uploaded,
        // and GL's default minifying filter would need mipmaps, so one without them is set.
        const GLint filter = texture->filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        b.revision = texture->revision();
    }
    return name;
}

// Deletes the mesh's GL objects and offers its slot for reuse. The array keeps its length, so the
// slot numbers in other bindings stay right. Releasing a slot twice would hand it to two meshes.
void GlDevice::ReleaseMesh(uint32_t slot) {
    GlMesh& m = meshes_[slot];
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    m = GlMesh{};
    freeMeshSlots_.push_back(slot);
}

void GlDevice::ReleaseTexture(uint32_t slot) {
    glDeleteTextures(1, &textures_[slot]);
    // Zero keeps the destructor from deleting this name again.
    textures_[slot] = 0;
    freeTextureSlots_.push_back(slot);
}

// Sends the instances of all passes in one upload; batches later pick their ranges from it.
void GlDevice::UploadInstances(const FrameData& frame) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t count = frame.instances.size();
    if (count > instanceCapacity_) {
        // Half as much again, at least 256: 300 instances reserve 450, while 100 reserve 256. Slow
        // growth then does not reallocate every frame.
        instanceCapacity_ = std::max(count + count / 2, size_t(256));
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (count > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(InstanceData)),
                        frame.instances.data());
    }
}

// GLES 3.0 has no base instance, so each batch points the instance attributes at its range.
void GlDevice::BindInstances(uint32_t firstInstance) {
    // The pointers are stored in the bound vertex array and refer to the bound array buffer, so
    // the caller binds the mesh's vertex array first.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto stride = GLsizei(sizeof(InstanceData));
    // An instance is 96 bytes (a 64-byte matrix and two 16-byte vectors), so first instance 10
    // starts at byte 960.
    const size_t base = size_t(firstInstance) * sizeof(InstanceData);
    // An attribute holds at most four floats, so the matrix goes in as four columns, 16 bytes
    // apart, at locations 4 to 7.
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(
            kInstanceModel + c, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + c * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
    glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(InstanceData, emission)));
}

// Draws the whole frame into `target` and returns DrawUi's result, or 0 without a UI. `width` and
// `height` size an offscreen target and the UI; camera viewports come from the passes.
int GlDevice::Execute(const FrameData& frame, Target target, int width, int height) {
    // Every mesh first: uploads bind other VAOs and buffers.
    for (const DrawBatch& batch : frame.batches) {
        PrepareMesh(*batch.mesh);
    }
    UploadInstances(frame);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // clockwise fronts: the world is left-handed
    glCullFace(GL_BACK);

    // Kept in a member because UseMaterial tells the lit shaders whether to sample the map.
    shadowsThisFrame_ = frame.shadow.enabled && shadowFbo_ != 0;
    if (shadowsThisFrame_) {
        DrawShadowPass(frame);
    }

    GLuint fbo = 0;
    if (target != Target::Default) {
        Framebuffer& fb = target == Target::Offscreen ? offscreen_ : image_;
        EnsureFramebuffer(fb, width, height);
        fbo = fb.fbo;
    }
    // Bound only now, because the shadow pass and a framebuffer rebuild both change the binding.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // Without a camera nothing else would clear the target, and the UI would be drawn over old
    // contents. The scissor is turned off because it would limit the clear.
    if (frame.passes.empty()) {
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.passes) {
        DrawCameraPass(frame, pass);
    }
    const int uiDraws = frame.ui != nullptr ? DrawUi(*frame.ui, width, height) : 0;
    // Puts back the state that drawing changed. Scissor and depth mask matter most, since a later
    // glClear obeys both.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return uiDraws;
}

// Fills the shadow map with depth seen from the light. These batches carry no material, so a
// single program serves them all.
void GlDevice::DrawShadowPass(const FrameData& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowMapSize_, shadowMapSize_);
    // glClear obeys the scissor and the depth mask, and either may be left over from other
    // drawing, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin parts (visors, quads) cast from either side
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, by the surface's slope and by a constant, so that
    // lit surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth_.id);
    glUniformMatrix4fv(depth_.viewProjection, 1, GL_FALSE,
                       glm::value_ptr(frame.shadow.viewProjection));
    for (uint32_t i = 0; i < frame.shadow.batchCount; ++i) {
        const DrawBatch& batch = frame.batches[frame.shadow.firstBatch + i];
        const GlMesh& m = meshes_[batch.mesh->gpuBinding().slot];
        glBindVertexArray(m.vao);
        BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.mesh->indices().size()),
                                GL_UNSIGNED_INT, nullptr, GLsizei(batch.instanceCount));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws the sky over the pass's whole viewport; pass.sky must not be null. The inverse matrix lets
// the shader turn screen positions back into world directions.
void GlDevice::DrawSky(const CameraPass& pass, const LightData& light) {
    const Material& sky = *pass.sky;
    const glm::mat4 inverse = glm::inverse(pass.projection * pass.view);
    // The sky neither tests nor writes depth, so whatever the pass draws next lands in front of
    // it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const Program& p = light.soft ? skySoft_ : sky_;
    glUseProgram(p.id);
    glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(p.cameraPosition, 1, glm::value_ptr(pass.position));
    glUniform3fv(p.skyColor, 1, glm::value_ptr(sky.skyColor()));
    glUniform3fv(p.horizonColor, 1, glm::value_ptr(sky.horizonColor()));
    glUniform3fv(p.groundColor, 1, glm::value_ptr(sky.groundColor()));
    glUniform3fv(p.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(p.lightColor, 1, glm::value_ptr(glm::vec3(light.color)));
    glBindVertexArray(emptyVao_);
    // One triangle without vertex data; the vertex shader has only the vertex index to place its
    // corners.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Only the depth test is restored here: UseMaterial sets depth writes, culling and blending
    // itself.
    glEnable(GL_DEPTH_TEST);
}

// Selects the program and sets every uniform, texture and fixed state a material's batches need.
// It assumes nothing about the previous material, so each state is set both ways.
void GlDevice::UseMaterial(const Material& material, const FrameData& frame,
                           const CameraPass& pass) {
    // Any shader other than Lit draws unlit, whether or not the light is soft.
    const Program& p = material.shader != MaterialShader::Lit ? unlit_
                       : frame.light.soft                     ? litSoft_
                                                              : lit_;
    glUseProgram(p.id);
    const glm::mat4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform4fv(p.mainTexST, 1, glm::value_ptr(material.mainTextureST()));
    // The unit is chosen before PrepareTexture runs, because an upload binds the texture to the
    // active unit.
    glActiveTexture(GL_TEXTURE0 + kMainTexUnit);
    glBindTexture(GL_TEXTURE_2D, PrepareTexture(material.mainTexture().get()));
    glActiveTexture(GL_TEXTURE0 + kEmissionUnit);
    glBindTexture(GL_TEXTURE_2D, PrepareTexture(material.emissionMap().get()));
    if (material.shader == MaterialShader::Lit) {
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE,
                           glm::value_ptr(frame.shadow.viewProjection));
        glUniform3fv(p.lightDirection, 1, glm::value_ptr(frame.light.direction));
        glUniform3fv(p.lightColor, 1, glm::value_ptr(glm::vec3(frame.light.color)));
        glUniform3fv(p.ambient, 1, glm::value_ptr(glm::vec3(frame.light.ambient)));
        glUniform3fv(p.ambientGround, 1, glm::value_ptr(glm::vec3(frame.light.ambientGround)));
        glUniform4fv(p.fog, 1, glm::value_ptr(frame.light.fog));
        // One texel's share of the map's width: 1/2048 for a 2048 map, and 0 without a map, which
        // avoids dividing by zero.
        glUniform1f(p.shadowTexel, shadowMapSize_ > 0 ? 1.0f / float(shadowMapSize_) : 0.0f);
        glUniform1f(p.rim, material.rim());
        glUniform1f(p.worldUvScale, material.worldUvScale());
        glUniform3fv(p.cameraPosition, 1, glm::value_ptr(pass.position));
        glUniform1i(p.shadows, shadowsThisFrame_ ? 1 : 0);
        glUniform1f(p.shadowStrength, frame.shadow.strength);
        glUniform1f(p.shadowBias, frame.shadow.bias);
        glUniform1f(p.metallic, material.metallic());
        glUniform1f(p.glossiness, material.glossiness());
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    }
    if (material.cullBackFaces) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    switch (material.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case BlendMode::Translucent:
            // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 +
            // 0.5 * 0.5 = 0.75, where the colour factors would give 0.5. Depth is tested but not
            // written, so this surface does not hide transparent ones drawn after it.
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds colour scaled by source alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

// Clears the camera's rectangle as its mode asks, then draws the sky, the opaque batches and the
// transparent ones in their stored order.
void GlDevice::DrawCameraPass(const FrameData& frame, const CameraPass& pass) {
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    // glClear ignores the viewport, so only the scissor keeps it from wiping the other cameras'
    // areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    // A previous pass may have ended on a translucent material with depth writes off, and the
    // depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    // Sky clears the colour too, which gives the background when there is no sky material.
    if (pass.clear == CameraClear::SolidColor || pass.clear == CameraClear::Sky) {
        glClearColor(pass.background.x, pass.background.y, pass.background.z, pass.background.w);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clear != CameraClear::Nothing) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear != 0) {
        glClear(clear);
    }
    if (pass.sky != nullptr) {
        DrawSky(pass, frame.light);
    }
    // Consecutive batches of one material share its setup. Starting from null forces a setup after
    // the sky has changed the program, and it requires that camera batches have a material: a null
    // one would match and skip UseMaterial.
    const Material* current = nullptr;
    // The two groups are contiguous: first batch 10 with 5 opaque and 3 transparent draws 10 to
    // 17.
    const uint32_t end = pass.firstBatch + pass.opaqueBatches + pass.transparentBatches;
    for (uint32_t i = pass.firstBatch; i < end; ++i) {
        const DrawBatch& batch = frame.batches[i];
        if (batch.material != current) {
            current = batch.material;
            UseMaterial(*current, frame, pass);
        }
        const GlMesh& m = meshes_[batch.mesh->gpuBinding().slot];
        glBindVertexArray(m.vao);
        BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(batch.mesh->indices().size()),
                                GL_UNSIGNED_INT, nullptr, GLsizei(batch.instanceCount));
    }
}

// Copies a target into `out` as RGBA bytes, top row first. False, with `out` untouched, when an
// offscreen target was never made or has another size, or when `out` is not exactly width * height
// * 4 bytes; 1280x720 needs 3686400. The default framebuffer's size is not checked.
bool GlDevice::ReadPixels(Target target, int width, int height, std::span<uint8_t> out) const {
    const Framebuffer* fb = FramebufferFor(target);
    if (fb != nullptr && (fb->fbo == 0 || fb->width != width || fb->height != height)) {
        return false;
    }
    if (out.size() != size_t(width) * size_t(height) * 4) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fb ? fb->fbo : 0);
    // Rows follow each other without padding, as the size check and the row swap assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL reads bottom row first; images are written top row first.
    const size_t row = size_t(width) * 4;
    // Swaps row y with its mirror, in place. Stopping at half the height keeps rows from being
    // swapped back; of 5 rows, 0-4 and 1-3 change places and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(out.begin() + ptrdiff_t(size_t(y) * row),
                         out.begin() + ptrdiff_t(size_t(y + 1) * row),
                         out.begin() + ptrdiff_t(size_t(height - 1 - y) * row));
    }
    return true;
}

}  // namespace engine::render_internal
