/*
 * Holds one shared ad provider: a registration counts only when it is non-null and the slot is
 * empty.
 */
#include "game/services/sdk_manager.h"

namespace brakko {

SdkManager& SdkManager::Instance() {
    static SdkManager instance;
    return instance;
}

void SdkManager::RegisterService(ServiceType type, IAdsManager* service) {
    if (type == ServiceType::ADVERTISEMENT && service != nullptr && AdsManager == nullptr) {
        AdsManager = service;
    }
}

}  // namespace brakko
