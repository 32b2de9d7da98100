// brakko --validate-content: loads every content file with the game's types and checks every
// level scene against the limits the match relies on, and the catalogue and shop the main
// scene wires; prints each problem, naming the file and the rule or field. Returns the process exit
// status (0: all good).
#pragma once

#include "app/launch_options.h"

namespace brakko {

int RunContentValidation(const LaunchOptions& options);

}  // namespace brakko
