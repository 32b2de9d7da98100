/*
 * Forwards each read to the service once it is ready and holds the key; on false, `out` is left
 * untouched. Text reads also go through a cache tagged with the service's version number.
 */
#include "engine/services/remote_config_reader.h"

#include "engine/services/remote_config.h"

namespace engine {

bool RemoteConfigReader::IsReady() const {
    return service_.IsReady();
}

bool RemoteConfigReader::GetString(std::string_view key, std::string_view& out) const {
    if (!service_.IsReady() || !service_.HasKey(key)) {
        return false;
    }
    if (textsVersion_ != service_.valuesVersion()) {
        texts_.clear();
        textsVersion_ = service_.valuesVersion();
    }
    // `out` will view a string inside a map node, which later insertions do not move.
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        it = texts_.emplace(std::string(key), service_.GetString(key, {})).first;
    }
    out = it->second;
    return true;
}

bool RemoteConfigReader::GetBool(std::string_view key, bool& out) const {
    if (!service_.IsReady() || !service_.HasKey(key)) {
        return false;
    }
    // Two reads with opposite fallbacks agree only when the value is a real boolean.
    const bool asTrue = service_.GetBool(key, true);
    const bool asFalse = service_.GetBool(key, false);
    if (asTrue != asFalse) {
        return false;
    }
    out = asTrue;
    return true;
}

}  // namespace engine
