/*
 * Brings the online backend up in stages and publishes the progress in static flags. Awake claims
 * the single instance and clears the flags, then Start launches the dependency check, whose
 * callback only records a status. A routine polls that status each frame and runs the
 * initialisation once the check has succeeded. Failures caught on the way are logged and leave
 * analytics off.
 */
#include "game/services/game_service.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/services/backend_check.h"
#include "engine/services/services_system.h"
#include "game/common/local_date_time.h"
#include "game/services/analytics.h"
#include "game/services/varnok_config.h"
#include "game/services/varnok_remote_config.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace brakko {
namespace {

constexpr double kSessionTimeoutSeconds = 30.0 * 60.0;

// Counts from 1: 1 January gives 1, 1 February gives 32, and 31 December gives 365, or 366 in a
// leap year.
int32_t DayOfYear(const LocalDateTime& now) {
    return static_cast<int32_t>(DaysFromCivil(now.year, now.month, now.day) -
                                DaysFromCivil(now.year, 1, 1)) +
           1;
}

}  // namespace

GameService* GameService::Instance = nullptr;

void GameService::Awake() {
    // A duplicate returns before the resets below, so it cannot wipe the progress of the live
    // instance.
    if (Instance != nullptr && Instance != this) {
        engine::World::Current().Destroy(&gameObject());
        return;
    }
    Instance = this;
    // A new run starts with nothing initialised.
    BackendInitialized = false;
    IsLoadRemoteConfigSucces = false;
    engine::World::Current().DontDestroyOnLoad(&gameObject());
}

void GameService::OnDestroy() {
    // The destruction of a duplicate must not clear the live instance's state.
    if (Instance == this) {
        Instance = nullptr;
        BackendInitialized = false;
    }
}

void GameService::Start() {
    // Holds back a duplicate, should Start still reach it after Awake asked for its destruction.
    if (Instance == this) {
        InitData();
    }
}

void GameService::InitData() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        backendReady = VerifyBackend::Error;
        engine::LogError("GameService: this run has no backend services; analytics stay off");
        return;
    }
    try {
        engine::CheckAndFixDependenciesAsync(
            services->settings().backend, [this](engine::DependencyStatus status) {
                if (status == engine::DependencyStatus::Available) {
                    backendReady = VerifyBackend::Done;
                } else {
                    backendReady = VerifyBackend::Error;
                    engine::LogError(std::string("Could not resolve all backend dependencies: ") +
                                     engine::DependencyStatusName(status));
                }
            });
    } catch (const std::exception& e) {
        backendReady = VerifyBackend::Error;
        engine::LogError(std::string("Backend dependency check failed: ") + e.what());
    }
    // If the check has already failed, the routine's loop ends at once and nothing is initialised.
    StartRoutine(WaitForBackend());
}

engine::Routine GameService::WaitForBackend() {
    // Polling keeps the initialisation in this component's routine instead of inside the check's
    // callback.
    while (backendReady == VerifyBackend::Verifying) {
        co_await engine::NextFrame{};
    }
    if (backendReady == VerifyBackend::Done) {
        InitializeBackend();
    }
}

void GameService::InitializeBackend() {
    try {
        // Set first because Analytics::SetUserProperty below drops its calls while the flag is
        // false. The handler takes it back if a later step throws.
        BackendInitialized = true;
        VarnokRemoteConfig::RemoteConfigBackendInit();
        VarnokRemoteConfig::FetchData();
        engine::ServicesSystem* services = engine::ServicesSystem::Current();
        if (services == nullptr) {
            throw std::runtime_error("this run has no analytics service");
        }
        services->analytics().SetCollectionEnabled(true);
        Analytics::SetUserProperty("last_login", std::to_string(DayOfYear(LocalNow())));
        Analytics::SetUserProperty("app_version", std::to_string(VarnokConfig::VersionCode));
        services->analytics().SetSessionTimeout(kSessionTimeoutSeconds);
    } catch (const std::exception& e) {
        engine::LogError(std::string("Backend initialisation failed: ") + e.what());
        BackendInitialized = false;
        // Set although nothing may have been fetched, so that code waiting for the fetch to end
        // can go on.
        IsLoadRemoteConfigSucces = true;
    }
}

void GameService::OnApplicationPause(bool paused) {
    // Does not test BackendInitialized, so pauses reach the sessions even before initialisation or
    // after it failed.
    if (engine::ServicesSystem* services = engine::ServicesSystem::Current()) {
        services->analytics().OnApplicationPause(paused);
    }
}

}  // namespace brakko
