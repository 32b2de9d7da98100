// GameService: brings the online backend up once per launch: the backend's dependency check,
// then remote configuration (initialisation and the first fetch) and analytics (collection,
// the "last_login" and "app_version" user properties, a 30-minute session timeout). Analytics
// calls are dropped until BackendInitialized. One instance, kept across scene changes; a second
// destroys its own object. Forwards the app's pauses to the analytics sessions.
#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace brakko {

enum class VerifyBackend : int32_t {
    Verifying = 0,
    Done = 1,
    Error = 2,
};

class GameService : public engine::Component {
public:
    static GameService* Instance;
    // The backend services are initialised.
    static inline bool BackendInitialized = false;
    // The first remote fetch has finished (either way), or initialisation failed.
    static inline bool IsLoadRemoteConfigSucces = false;

    VerifyBackend backendReady = VerifyBackend::Verifying;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    void InitData();
    void InitializeBackend();

private:
    engine::Routine WaitForBackend();
};

}  // namespace brakko
