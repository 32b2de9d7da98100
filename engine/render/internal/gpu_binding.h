// GpuBinding: where a mesh or texture lives in the GL backend, if anywhere. The CPU object is
// the truth; the backend uploads again whenever `revision` differs from the object's own.
// A binding is valid only for the device `epoch` that made it, so objects that outlive a
// renderer simply upload again into the next one.
#pragma once

#include <cstdint>

namespace engine::render_internal {

struct GpuBinding {
    uint32_t slot = 0;   // 0: not on the GPU
    uint32_t epoch = 0;  // the device that holds `slot`
    uint64_t revision = 0;
    uint32_t vertexCapacity = 0;  // meshes: the buffer sizes allocated, in elements
    uint32_t indexCapacity = 0;
};

// The live GL device receives the releases of objects destroyed while it runs.
class GpuReleaseSink {
public:
    virtual ~GpuReleaseSink() = default;
    virtual void ReleaseMesh(uint32_t slot) = 0;
    virtual void ReleaseTexture(uint32_t slot) = 0;
};

// Installs (or, with null, removes) the live device and gives it a fresh epoch.
uint32_t SetGpuReleaseSink(GpuReleaseSink* sink);
void ReleaseMeshBinding(GpuBinding& binding);
void ReleaseTextureBinding(GpuBinding& binding);
// True when `binding` belongs to the live device.
bool IsBindingLive(const GpuBinding& binding);

}  // namespace engine::render_internal
