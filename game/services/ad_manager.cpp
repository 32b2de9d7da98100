#include "game/services/ad_manager.h"

namespace brakko {

AdManager* AdManager::Instance = nullptr;

}  // namespace brakko
