// RemoteConfigReader: the RemoteConfigService seen as the platform's RemoteConfigSource, so the
// game's reads go through one interface whatever the backend. Texts handed out stay valid until
// the service's values change (defaults set or fetched values activated), as the interface
// promises. Main thread only.
#pragma once

#include "engine/platform/remote_config_source.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class RemoteConfigService;

class RemoteConfigReader final : public RemoteConfigSource {
public:
    // `service` is not owned and must outlive the reader.
    explicit RemoteConfigReader(const RemoteConfigService& service) : service_(service) {}

    bool IsReady() const override;
    bool GetString(std::string_view key, std::string_view& out) const override;
    // A value that does not read as a boolean is treated as unknown, so the reader's default
    // applies, as it does for unparsable numbers.
    bool GetBool(std::string_view key, bool& out) const override;

private:
    const RemoteConfigService& service_;
    // Texts of the keys read since the values last changed; the first read of a key allocates.
    mutable std::map<std::string, std::string, std::less<>> texts_;
    mutable uint64_t textsVersion_ = 0;
};

}  // namespace engine
