/*
 * Holds the one process-wide source pointer in a function-local static, which starts null and is
 * shared by getter and setter.
 */
#include "engine/platform/remote_config_source.h"

namespace engine {
namespace {

RemoteConfigSource*& Installed() {
    static RemoteConfigSource* source = nullptr;
    return source;
}

}  // namespace

RemoteConfigSource* CurrentRemoteConfigSource() {
    return Installed();
}

void SetRemoteConfigSource(RemoteConfigSource* source) {
    Installed() = source;
}

}  // namespace engine
