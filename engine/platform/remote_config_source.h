// RemoteConfigSource: the values of the remote configuration service, read by key. The service
// backend implements it (fetch, cache, activation); readers see only activated values. Until a
// source is installed and reports IsReady, readers use their own defaults. Main thread only.
#pragma once

#include <string_view>

namespace engine {

class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    // The service has accepted its defaults; before that nothing is read from it.
    virtual bool IsReady() const = 0;
    // The value's text; false when the key is unknown. The view stays valid until the next
    // activation of fetched values.
    virtual bool GetString(std::string_view key, std::string_view& out) const = 0;
    // The service's own boolean reading of the value; false when the key is unknown.
    virtual bool GetBool(std::string_view key, bool& out) const = 0;
};

// The installed source, or null. Not owned; uninstall (null) before destroying it.
RemoteConfigSource* CurrentRemoteConfigSource();
void SetRemoteConfigSource(RemoteConfigSource* source);

}  // namespace engine
