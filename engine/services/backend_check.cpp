/*
 * Hands the configured dependency status straight to the callback; an empty callback is skipped.
 */
#include "engine/services/backend_check.h"

namespace engine {

void CheckAndFixDependenciesAsync(const BackendSettings& settings,
                                  const std::function<void(DependencyStatus)>& done) {
    if (done) {
        done(settings.dependencyStatus);
    }
}

}  // namespace engine
