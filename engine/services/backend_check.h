// The online backend's dependency check, as the game starts it before any backend call. The
// desktop backend needs nothing installed, so it answers at once with the settings'
// "backend.dependency_status" ("available" unless a test or a developer asks for a failure).
#pragma once

#include "engine/services/service_settings.h"

#include <functional>

namespace engine {

// Calls `done` before returning, on the caller's thread.
void CheckAndFixDependenciesAsync(const BackendSettings& settings,
                                  const std::function<void(DependencyStatus)>& done);

}  // namespace engine
