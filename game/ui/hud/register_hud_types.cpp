#include "game/ui/register_screen_types.h"

namespace brakko {

void RegisterHudTypes(engine::TypeRegistry& /*r*/) {}

}  // namespace brakko
