/*
 * Builds the run's services from one settings object and drives those that need per-frame work.
 */
#include "engine/services/services_system.h"

#include "engine/core/time.h"
#include "engine/services/install_id.h"

namespace engine {
namespace {

uint64_t g_lastSerial = 0;  // main thread only

}  // namespace

// Members are initialised in declaration order, so remoteConfig_ exists before reader_, which is
// built on it, and userId_ is ready when the body hands it to analytics_.
ServicesSystem::ServicesSystem(const ServiceSettings& settings, PrefStore* store)
    : serial_(++g_lastSerial),
      settings_(settings),
      userId_(store != nullptr ? InstallId(*store) : std::string()),
      mediation_(settings.ads),
      appOpen_(settings.appOpenAds),
      remoteConfig_(store, settings),
      reader_(remoteConfig_),
      analytics_(settings.analytics),
      crash_(settings.crash) {
    analytics_.SetUserId(userId_);
    if (!settings.dataFolder.empty()) {
        (void)analytics_.Open(settings.dataFolder);  // a failure is logged; events are dropped
        crash_.SetFolder(settings.dataFolder);
    }
}

void ServicesSystem::Update() {
    const float dt = Time::unscaledDeltaTime();
    mediation_.Tick(dt);
    appOpen_.Tick(dt);
    remoteConfig_.Tick();
    // Callbacks of finished web requests run inside this call.
    web_.Tick();
}

ServicesSystem* ServicesSystem::Current() {
    return World::HasCurrent() ? World::Current().GetSystem<ServicesSystem>() : nullptr;
}

}  // namespace engine
