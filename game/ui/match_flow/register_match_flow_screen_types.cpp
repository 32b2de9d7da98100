#include "game/ui/register_screen_types.h"

namespace brakko {

void RegisterMatchFlowScreenTypes(engine::TypeRegistry& /*r*/) {}

}  // namespace brakko
