/*
 * Routes GPU releases to the one installed device through a file-wide pointer and epoch. A release
 * always resets the binding, but reaches the device only if that device made it.
 */
#include "engine/render/internal/gpu_binding.h"

namespace engine::render_internal {

namespace {
GpuReleaseSink* g_sink = nullptr;
uint32_t g_epoch = 0;
}  // namespace

uint32_t SetGpuReleaseSink(GpuReleaseSink* sink) {
    g_sink = sink;
    // Removing the sink also advances the epoch.
    return ++g_epoch;
}

bool IsBindingLive(const GpuBinding& binding) {
    return g_sink != nullptr && binding.slot != 0 && binding.epoch == g_epoch;
}

void ReleaseMeshBinding(GpuBinding& binding) {
    if (IsBindingLive(binding)) {
        g_sink->ReleaseMesh(binding.slot);
    }
    binding = GpuBinding{};
}

void ReleaseTextureBinding(GpuBinding& binding) {
    if (IsBindingLive(binding)) {
        g_sink->ReleaseTexture(binding.slot);
    }
    binding = GpuBinding{};
}

}  // namespace engine::render_internal
