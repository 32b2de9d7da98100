/*
 * Keeps one process-wide map from behaviour type names to their factories.
 */
#include "engine/anim/state_machine_behaviour.h"

#include <map>

namespace engine {
namespace {

std::map<std::string, StateMachineBehaviourFactory, std::less<>>& Registry() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::map<std::string, StateMachineBehaviourFactory, std::less<>> registry;
    return registry;
}

}  // namespace

void RegisterStateMachineBehaviour(std::string_view type, StateMachineBehaviourFactory factory) {
    Registry()[std::string(type)] = std::move(factory);
}

const StateMachineBehaviourFactory* FindStateMachineBehaviour(std::string_view type) {
    const auto it = Registry().find(type);
    // Points into the map, so registering the same type again changes the factory behind it.
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace engine
