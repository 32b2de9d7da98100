#include "game/common/prefab_storage.h"

namespace brakko {

PrefabStorage* PrefabStorage::Instance = nullptr;

}  // namespace brakko
