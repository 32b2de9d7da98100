// SdkManager: the registry of the game's service providers, made on first access. Only the
// advertisement slot is used; the first provider registered keeps it until it unregisters.
#pragma once

#include <cstdint>

namespace brakko {

class IAdsManager;

enum class ServiceType : int32_t {
    ADVERTISEMENT = 1,
};

class SdkManager {
public:
    static SdkManager& Instance();

    // The registered ad provider, or null.
    IAdsManager* AdsManager = nullptr;

    // Fills the slot of `type` when it is empty; a null service or an unused type is ignored.
    void RegisterService(ServiceType type, IAdsManager* service);

private:
    SdkManager() = default;
};

}  // namespace brakko
