// Install identifier: a random id made once per installation and kept in the preference store
// (key "install_id"). It is the user id given to ad networks and analytics; it is never derived
// from the hardware, so clearing the app's data makes a new one.
#pragma once

#include <string>

namespace engine {

class PrefStore;

// The stored id, or a new one (128 bits from the system's random source, written as a
// version-4 UUID) that is stored first. When the store cannot keep it, the failure is logged
// and the new id serves this run only.
std::string InstallId(PrefStore& store);

}  // namespace engine
