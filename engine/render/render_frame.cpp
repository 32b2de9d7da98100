// The CPU half of a frame: per-renderer world data, the light and its shadow pass, then per
// camera culling, sorting and batching into FrameData. Shared by every backend.
#include "engine/render/camera.h"
#include "engine/render/internal/frame_data.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

using render_internal::CameraPass;
using render_internal::DrawBatch;
using render_internal::DrawItem;
using render_internal::FrameData;
using render_internal::InstanceData;
using render_internal::kParticleBit;
using render_internal::MergedMeshes;
using render_internal::RendererFrame;

namespace {

// Planes come in opposite pairs: left and right, bottom and top, near and far.
struct Frustum {
    glm::vec4 planes[6];  // inside where dot(n, p) + d >= 0, n unit length
};

// Takes the planes straight from the matrix. A clip-space point is inside when -w <= x <= w, so
// row 3 plus row 0 and row 3 minus row 0 must both give at least 0; y and z work the same way. The
// near plane assumes depth from -w to w, so a projection with depth from 0 to w would need row 2
// alone there.
Frustum FrustumFrom(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    Frustum f;
    f.planes[0] = m[3] + m[0];
    f.planes[1] = m[3] - m[0];
    f.planes[2] = m[3] + m[1];
    f.planes[3] = m[3] - m[1];
    f.planes[4] = m[3] + m[2];
    f.planes[5] = m[3] - m[2];
    for (glm::vec4& p : f.planes) {
        // With unit normals the plane test gives a true distance, which SphereVisible compares
        // with a radius.
        p /= glm::length(glm::vec3(p));
    }
    return f;
}

// Rejects a sphere only when it lies wholly behind one plane: a centre 3 units outside is dropped
// with radius 2 but kept with radius 4. Near the frustum's corners a hidden sphere may still pass,
// which costs a draw but loses nothing visible.
bool SphereVisible(const Frustum& f, const glm::vec3& c, float r) {
    for (const glm::vec4& p : f.planes) {
        if (glm::dot(glm::vec3(p), c) + p.w < -r) {
            return false;
        }
    }
    return true;
}

// The inverse of a move and turn: the point is first shifted by -position, then turned back. The
// conjugate is the inverse only for a unit quaternion.
glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4_cast(glm::conjugate(rotation)), -position);
}

// Two null materials match, which lets the shadow pass batch by mesh alone. One null against a
// real material does not.
bool SameState(const Material* a, const Material* b) {
    return a == b || (a != nullptr && b != nullptr && a->SharesDrawState(*b));
}

// Appends one instance, extending the last batch when it draws the same mesh with a material
// of the same draw state (colours travel with the instance).
void AddInstance(FrameData& frame, uint32_t passFirstBatch, Mesh* mesh, const Material* material,
                 const InstanceData& instance) {
    const auto index = static_cast<uint32_t>(frame.instances.size());
    // Batches before passFirstBatch belong to an earlier pass. Extending one would draw this
    // instance there and leave it out of the present pass.
    if (frame.batches.size() > passFirstBatch) {
        DrawBatch& last = frame.batches.back();
        if (last.mesh == mesh && SameState(last.material, material) &&
            last.firstInstance + last.instanceCount == index) {
            ++last.instanceCount;
            frame.instances.push_back(instance);
            return;
        }
    }
    // The batch keeps the material of its first instance and uses it for those that join later, so
    // SameState must cover whatever a draw takes from the material rather than from the instance.
    frame.batches.push_back(DrawBatch{mesh, material, index, 1});
    frame.instances.push_back(instance);
}

// The translucent queue, back to front. Small meshes of one draw state (attack fans on the
// floor, shells round bodies) go into one merged mesh drawn where the farthest of them falls:
// they stand apart, so drawing them together seldom changes what shows over what. Particles
// and large meshes keep their own place.
template <class Describe>
void EmitTranslucent(FrameData& frame, uint32_t passFirstBatch, const Describe& describe) {
    // Marks in frame.merged: 0 is untouched, kPartner is chosen for the group being built, kDrawn
    // has already gone out in a group. For sorted items A1, B, A2, where only the A items can
    // merge, A1 and A2 are drawn together in A1's place and B follows.
    constexpr uint8_t kPartner = 1;
    constexpr uint8_t kDrawn = 2;
    const auto mergeable = [](const DrawItem& item, const Mesh* mesh, const InstanceData& i) {
        const glm::vec4& c = i.color;
        return (item.source & kParticleBit) == 0 &&
               mesh->vertexCount() <= MergedMeshes::kMaxVertices && c.x >= 0.0f && c.x <= 1.0f &&
               c.y >= 0.0f && c.y <= 1.0f && c.z >= 0.0f && c.z <= 1.0f && c.w >= 0.0f &&
               c.w <= 1.0f;
    };
    const size_t n = frame.transparent.size();
    // Reset for each camera, because the indices refer to that camera's sorted list.
    frame.merged.assign(n, 0);
    Mesh* mesh = nullptr;
    const Material* material = nullptr;
    InstanceData instance;
    Mesh* otherMesh = nullptr;
    const Material* otherMaterial = nullptr;
    InstanceData other;
    for (size_t i = 0; i < n; ++i) {
        if (frame.merged[i] == kDrawn) {
            continue;
        }
        describe(frame.transparent[i], mesh, material, instance);
        // Looks for partners before touching the merged meshes, so an item that finds none goes
        // out as a normal instance of its own mesh.
        size_t partners = 0;
        if (mergeable(frame.transparent[i], mesh, instance)) {
            for (size_t j = i + 1; j < n; ++j) {
                const DrawItem& item = frame.transparent[j];
                // Particles are passed over before describe is called, which saves work on items
                // that could never merge.
                if (frame.merged[j] != 0 || (item.source & kParticleBit) != 0) {
                    continue;
                }
                describe(item, otherMesh, otherMaterial, other);
                // The merged mesh is drawn as one instance with one emission value, so that must
                // be equal throughout the group. Its w holds the receive-shadows flag, so items
                // that differ there stay apart too. Colours may differ, as Append takes one for
                // each mesh.
                if (mergeable(item, otherMesh, other) && SameState(material, otherMaterial) &&
                    other.emission == instance.emission) {
                    frame.merged[j] = kPartner;
                    ++partners;
                }
            }
        }
        if (partners == 0) {
            AddInstance(frame, passFirstBatch, mesh, material, instance);
            continue;
        }
        Mesh& merged = frame.mergedMeshes.Begin();
        frame.mergedMeshes.Append(merged, *mesh, instance.model, instance.color);
        // Partners are appended in list order, so the merged triangles also run from the farthest
        // mesh to the nearest. Each item is described again because `other` holds just the last
        // one looked at.
        for (size_t j = i + 1; j < n; ++j) {
            if (frame.merged[j] == kPartner) {
                describe(frame.transparent[j], otherMesh, otherMaterial, other);
                frame.mergedMeshes.Append(merged, *otherMesh, other.model, other.color);
                frame.merged[j] = kDrawn;
            }
        }
        // Model matrices and colours were handed to Append, so the instance carries an identity
        // matrix and white; repeating them here would apply them twice.
        AddInstance(frame, passFirstBatch, &merged, material,
                    InstanceData{glm::mat4(1.0f), glm::vec4(1.0f), instance.emission});
    }
}

// Counts from firstBatch to the end of the list, so it must run right after a pass is filled for
// the total to belong to that pass alone.
int64_t CountTriangles(const FrameData& frame, size_t firstBatch) {
    int64_t triangles = 0;
    for (size_t i = firstBatch; i < frame.batches.size(); ++i) {
        const DrawBatch& b = frame.batches[i];
        // Widened to 64 bits before the multiplication, so a large mesh with many instances can't
        // overflow 32 bits.
        triangles += int64_t(b.mesh->triangleCount()) * b.instanceCount;
    }
    return triangles;
}

}  // namespace

// Fills the frame in a fixed order: world data, particle quads, shadow pass, then one pass per
// camera. The later steps read what the earlier ones stored, and the shadow batches must come
// first since their range starts at 0. Entry i of frame.renderers belongs to renderers_[i], so
// that list must not change during the call.
void RenderSystem::BuildFrame(std::span<Camera* const> cameras, int targetWidth, int targetHeight) {
    FrameData& frame = *frame_;
    frame.Clear();
    stats_ = RenderStats{};

    // Each renderer's world data once, for the shadow pass and every camera.
    frame.renderers.resize(renderers_.size());
    // A null rf.mesh marks a renderer with nothing to draw. The shadow and camera loops test that
    // alone, so the other values of a skipped entry must not be read.
    for (size_t i = 0; i < renderers_.size(); ++i) {
        MeshRenderer& r = *renderers_[i];
        RendererFrame& rf = frame.renderers[i];
        rf.mesh = r.mesh();
        if (rf.mesh == nullptr || rf.mesh->triangleCount() == 0 || r.sharedMaterials.empty()) {
            rf.mesh = nullptr;
            continue;
        }
        rf.model = r.transform().localToWorldMatrix();
        const Bounds& b = rf.mesh->bounds();
        rf.center = glm::vec3(rf.model * glm::vec4(b.center, 1.0f));
        // The sphere grows with the largest axis scale, so a mesh stretched one way stays covered.
        // Extents of 0.5 each under scale (1, 3, 1) give about 0.866 * 3 = 2.6.
        const float scale =
            std::max({glm::length(glm::vec3(rf.model[0])), glm::length(glm::vec3(rf.model[1])),
                      glm::length(glm::vec3(rf.model[2]))});
        rf.radius = glm::length(b.extents) * scale;
        const MaterialPropertyBlock& block = r.propertyBlock();
        // -1 in the red channel means no override. The describe step below tests x >= 0 and
        // otherwise falls back to the material's colour.
        rf.color = block.color() ? *block.color() : Color(-1.0f);
        rf.emission = block.emissionColor() ? *block.emissionColor() : Color(-1.0f);
    }

    // The main camera leads even when it isn't in `cameras`; without one, the first in the list
    // stands in. With neither, particle quads aren't rebuilt and no shadow map is made.
    Camera* reference = mainCamera();
    if (reference == nullptr && !cameras.empty()) {
        reference = cameras.front();
    }
    if (reference != nullptr) {
        reference->SetTargetSize(targetWidth, targetHeight);
        const glm::quat rot = reference->transform().rotation();
        const glm::vec3 right = rot * glm::vec3(1, 0, 0);
        const glm::vec3 up = rot * glm::vec3(0, 1, 0);
        // Quads are built once a frame, facing the reference camera, and must be ready before the
        // camera loop reads their bounds. Other cameras draw the same quads without turning them.
        for (ParticleSystem* ps : particles_) {
            ps->BuildQuads(right, up);
        }
    }

    // The light, and the shadow map around the reference camera's view.
    Light* light = lights_.empty() ? nullptr : lights_.front();
    frame.light.ambient = settings_.ambientLight;
    frame.light.soft = settings_.quality == LightingQuality::Soft;
    // Outside Soft quality the ground colour equals the ambient one, so there is no gradient, and
    // the fog density kept in the fog colour's fourth component is 0.
    frame.light.ambientGround = frame.light.soft ? settings_.ambientGround : settings_.ambientLight;
    frame.light.fog =
        Color(glm::vec3(settings_.fogColor), frame.light.soft ? settings_.fogDensity : 0.0f);
    if (light != nullptr) {
        frame.light.direction = light->transform().forward();
        frame.light.color = light->color * light->intensity;
    }
    const bool shadows = light != nullptr && light->shadows != LightShadows::None &&
                         def_.shadowMapSize > 0 && reference != nullptr;
    if (shadows) {
        // With a shadow distance of 50 the radius is 30 and the centre lies 25 ahead of the
        // camera, so along the view the map reaches from about 5 behind the camera to 55 in front.
        const float radius = settings_.shadowDistance * 0.6f;
        const Transform& ct = reference->transform();
        glm::vec3 centre = ct.position() + ct.forward() * (settings_.shadowDistance * 0.5f);
        const glm::quat lightRotation = light->transform().rotation();
        // Snap the centre to whole shadow texels so the map does not shimmer as the camera moves.
        const float texel = 2.0f * radius / float(def_.shadowMapSize);
        // Snapping happens in the light's own axes, where x and y run along the map's texels; z is
        // left alone since moving along the light shifts no texel. With radius 30 and a map of
        // 1024, one texel is 60 / 1024, about 0.059.
        glm::vec3 local = glm::conjugate(lightRotation) * centre;
        local.x = std::floor(local.x / texel) * texel;
        local.y = std::floor(local.y / texel) * texel;
        centre = lightRotation * local;
        const float back = radius + 60.0f;  // casters above the view still throw shadows in
        const glm::vec3 eye = centre - frame.light.direction * back;
        const glm::mat4 view = ViewMatrix(eye, lightRotation);
        // Depth runs from -1 to 1, as FrustumFrom expects. For radius 30 the eye stands 90 back
        // and the far plane is at 120, so the volume ends 30 beyond the centre.
        const glm::mat4 projection =
            glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, back + radius);
        frame.shadow.enabled = true;
        frame.shadow.viewProjection = projection * view;
        frame.shadow.bias = light->shadowBias;
        frame.shadow.strength = light->shadowStrength;
        frame.shadow.firstBatch = 0;

        // Casters are culled against the light's volume, not a camera's, so an object out of view
        // can still throw a shadow into it. Camera culling masks play no part here.
        const Frustum frustum = FrustumFrom(frame.shadow.viewProjection);
        for (size_t i = 0; i < renderers_.size(); ++i) {
            const RendererFrame& rf = frame.renderers[i];
            if (rf.mesh != nullptr && renderers_[i]->castShadows &&
                SphereVisible(frustum, rf.center, rf.radius)) {
                // frame.opaque serves as a scratch list for this pass and is cleared after it. The
                // key is the mesh id alone, because no material is used.
                frame.opaque.push_back(DrawItem{rf.mesh->id(), 0.0f, uint32_t(i), 0});
            }
        }
        // Brings equal meshes next to each other, so AddInstance can fold each mesh into one
        // batch.
        std::sort(frame.opaque.begin(), frame.opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
        for (const DrawItem& item : frame.opaque) {
            const RendererFrame& rf = frame.renderers[item.source];
            AddInstance(frame, 0, rf.mesh, nullptr, InstanceData{rf.model, {}, {}});
        }
        frame.shadow.batchCount = uint32_t(frame.batches.size());
        stats_.shadowDrawCalls = int(frame.batches.size());
        stats_.triangles += CountTriangles(frame, 0);
        frame.opaque.clear();
    }

    for (Camera* camera : cameras) {
        camera->SetTargetSize(targetWidth, targetHeight);
        CameraPass pass{};
        pass.view = camera->renderViewMatrix();
        pass.projection = camera->projectionMatrix();
        pass.position = camera->transform().position();
        pass.viewport = camera->pixelRect();
        pass.clear = camera->clearFlags;
        pass.background = camera->backgroundColor;
        pass.sky = nullptr;
        // The sky is drawn only when the settings hold a material with the Sky shader; otherwise
        // pass.sky stays null.
        if (pass.clear == CameraClear::Sky && settings_.skyMaterial &&
            settings_.skyMaterial->shader == MaterialShader::Sky) {
            pass.sky = settings_.skyMaterial.get();
            // The sky has no entry in frame.batches, so its draw is counted by hand; the batches
            // are added at the end.
            ++stats_.drawCalls;
        }
        pass.firstBatch = uint32_t(frame.batches.size());
        const Frustum frustum = FrustumFrom(pass.projection * pass.view);
        const glm::vec3 forward = camera->transform().forward();

        frame.opaque.clear();
        frame.transparent.clear();
        for (size_t i = 0; i < renderers_.size(); ++i) {
            const RendererFrame& rf = frame.renderers[i];
            const MeshRenderer& r = *renderers_[i];
            // The mask has 32 bits, so the layer is wrapped into 0 to 31 before the shift: layer
            // 33 tests bit 1.
            if (rf.mesh == nullptr ||
                (camera->cullingMask & (1u << (r.gameObject().layer() & 31))) == 0) {
                continue;
            }
            if (!SphereVisible(frustum, rf.center, rf.radius)) {
                // These counts add up over cameras: a renderer outside two views counts twice.
                ++stats_.culledRenderers;
                continue;
            }
            ++stats_.visibleRenderers;
            // Distance along the view direction, not in a straight line, so objects side by side
            // on a plane facing the camera sort as equally deep.
            const float depth = glm::dot(rf.center - pass.position, forward);
            // The whole mesh is queued once for each material slot, so two materials mean two
            // draws of the same geometry, possibly in different queues.
            for (size_t m = 0; m < r.sharedMaterials.size(); ++m) {
                const Material* material = r.sharedMaterials[m].get();
                if (material == nullptr || material->shader == MaterialShader::Sky) {
                    continue;
                }
                // The draw state hash fills the upper half of the key and the mesh id the lower,
                // so sorting groups by state first and then by mesh. Two states with the same hash
                // only end up side by side; SameState still keeps their batches apart.
                const DrawItem item{(uint64_t(material->drawStateHash()) << 32) | rf.mesh->id(),
                                    depth, uint32_t(i), uint32_t(m)};
                (material->isTransparent() ? frame.transparent : frame.opaque).push_back(item);
            }
        }
        for (size_t i = 0; i < particles_.size(); ++i) {
            ParticleSystem& ps = *particles_[i];
            Mesh& mesh = ps.mesh();
            if (mesh.triangleCount() == 0 || !ps.material ||
                (camera->cullingMask & (1u << (ps.gameObject().layer() & 31))) == 0) {
                continue;
            }
            // Particle bounds are used without a matrix, because the quads are already in world
            // space; describe gives them an identity model for the same reason.
            const Bounds& b = mesh.bounds();
            if (!SphereVisible(frustum, b.center, glm::length(b.extents))) {
                continue;
            }
            const float depth = glm::dot(b.center - pass.position, forward);
            // The bit tells a particle index from a renderer index, as both lists count from 0;
            // describe strips it before the lookup.
            const DrawItem item{(uint64_t(ps.material->drawStateHash()) << 32) | mesh.id(), depth,
                                uint32_t(i) | kParticleBit, 0};
            (ps.material->isTransparent() ? frame.transparent : frame.opaque).push_back(item);
        }

        std::sort(frame.opaque.begin(), frame.opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) {
                      // Grouping comes first to get few batches; depth only orders items of one
                      // key, nearest first.
                      return a.key != b.key ? a.key < b.key : a.depth < b.depth;
                  });
        std::sort(frame.transparent.begin(), frame.transparent.end(),
                  [](const DrawItem& a, const DrawItem& b) {
                      // Blending needs the farthest first, so depth leads here. The key breaks
                      // ties, putting equally deep items of one state and mesh together for
                      // batching.
                      return a.depth != b.depth ? a.depth > b.depth : a.key < b.key;
                  });

        // What one item draws: its mesh, material and instance values.
        const auto describe = [&](const DrawItem& item, Mesh*& mesh, const Material*& material,
                                  InstanceData& instance) {
            if (item.source & kParticleBit) {
                ParticleSystem& ps = *particles_[item.source & ~kParticleBit];
                mesh = &ps.mesh();
                material = ps.material.get();
                instance = InstanceData{glm::mat4(1.0f), ps.material->color(), glm::vec4(0.0f)};
                return;
            }
            const RendererFrame& rf = frame.renderers[item.source];
            const MeshRenderer& r = *renderers_[item.source];
            mesh = rf.mesh;
            material = r.sharedMaterials[item.materialSlot].get();
            instance.model = rf.model;
            instance.color = rf.color.x >= 0.0f ? rf.color : material->color();
            glm::vec3 emission(0.0f);
            // An emission override counts only when the material has emission turned on; otherwise
            // the value stays black.
            if (material->emissionEnabled()) {
                emission = rf.emission.x >= 0.0f ? glm::vec3(rf.emission)
                                                 : glm::vec3(material->emissionColor());
            }
            // The w component carries whether the renderer receives shadows. Particles pass 0
            // there, along with black emission.
            instance.emission = glm::vec4(emission, r.receiveShadows ? 1.0f : 0.0f);
        };
        const auto emit = [&](const DrawItem& item) {
            Mesh* mesh = nullptr;
            const Material* material = nullptr;
            InstanceData instance;
            describe(item, mesh, material, instance);
            AddInstance(frame, pass.firstBatch, mesh, material, instance);
        };
        for (const DrawItem& item : frame.opaque) {
            emit(item);
        }
        // Opaque batches must be complete before the translucent ones start, since a pass stores
        // the two as counts of neighbouring ranges beginning at firstBatch.
        pass.opaqueBatches = uint32_t(frame.batches.size()) - pass.firstBatch;
        const auto transparentStart = uint32_t(frame.batches.size());
        EmitTranslucent(frame, pass.firstBatch, describe);
        pass.transparentBatches = uint32_t(frame.batches.size()) - transparentStart;
        stats_.triangles += CountTriangles(frame, pass.firstBatch);
        frame.passes.push_back(pass);
        ++stats_.cameras;
    }
    // Added to the sky draws counted above. The batch list includes the shadow pass, so
    // shadowDrawCalls is a part of this total, not an extra.
    stats_.drawCalls += int(frame.batches.size());
    stats_.instances = int(frame.instances.size());
}

}  // namespace engine
