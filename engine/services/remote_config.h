// RemoteConfigService: the desktop backend of remote configuration. The game sets a default
// per key; Fetch gets a JSON object of keys and values from the settings' URL on a worker
// thread; Activate puts the fetched values in force and stores them (preference "CONFIG_CACHED")
// so the next run starts with them. Callbacks run from Tick on the main thread. A value that does
// not read as its default's type is refused at activation, logged, and the key keeps its old
// value. Main thread only (the worker touches nothing of this object).
#pragma once

#include "engine/services/remote_value.h"
#include "engine/services/service_settings.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefStore;

enum class FetchStatus : uint8_t {
    Success,
    Failure,    // unreachable, HTTP error, refused URL, or not a JSON object; values unchanged
    Throttled,  // inside the cache expiration: answered from the values fetched before
    Pending,    // another fetch is still under way; this call did nothing
};
const char* FetchStatusName(FetchStatus status);

struct FetchResult {
    FetchStatus status = FetchStatus::Pending;
    std::string message;             // Failure: why
    int64_t fetchTimeUnix = 0;       // the last successful fetch, seconds since 1970; 0: never
    int64_t throttledUntilUnix = 0;  // Throttled: when a fetch goes to the network again
};

class RemoteConfigService {
public:
    using FetchCallback = std::function<void(const FetchResult&)>;

    // `store` (not owned, may be null: nothing persists) must outlive the service. Values
    // activated and fetched in an earlier run are read from it now.
    RemoteConfigService(PrefStore* store, const ServiceSettings& settings);
    ~RemoteConfigService();  // cancels a fetch under way and waits for its worker
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Replaces the defaults; the service is ready from then on (an empty set is fine).
    void SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults);
    bool IsReady() const { return ready_; }

    // `cacheExpirationSeconds` >= 0. The callback (may be empty) runs from a later Tick.
    void Fetch(double cacheExpirationSeconds, FetchCallback done);
    FetchStatus lastFetchStatus() const { return lastStatus_; }
    int64_t lastFetchTimeUnix() const { return fetchTimeUnix_; }

    // Puts the fetched values in force, key by key. False when there was nothing new.
    bool Activate();

    // Delivers a finished fetch. Call once a frame; allocates nothing while idle.
    void Tick();

    // Known: activated, or given a default. Reads give `fallback` when the service is not
    // ready, the key is unknown, or its value does not read as the type asked for.
    bool HasKey(std::string_view key) const;
    bool GetBool(std::string_view key, bool fallback) const;
    int32_t GetInt(std::string_view key, int32_t fallback) const;
    double GetFloat(std::string_view key, double fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Changes whenever the values in force may have changed (SetDefaults, a true Activate), so
    // readers can drop what they derived from the old values.
    uint64_t valuesVersion() const { return valuesVersion_; }

private:
    using Values = std::map<std::string, RemoteValue, std::less<>>;
    struct Worker;

    const RemoteValue* Find(std::string_view key) const;
    void Finish(const FetchResult& result, const FetchCallback& done);
    void LoadStored();
    void Store(const char* key, const std::string& text);

    PrefStore* store_;
    RemoteConfigSettings settings_;
    std::string contentRoot_;
    std::string dataFolder_;
    bool ready_ = false;
    Values defaults_;
    Values active_;
    Values fetched_;
    bool fetchedNew_ = false;  // fetched_ holds values not activated yet
    uint64_t valuesVersion_ = 0;
    int64_t fetchTimeUnix_ = 0;
    FetchStatus lastStatus_ = FetchStatus::Pending;  // as the vendor SDKs report before a fetch
    std::unique_ptr<Worker> worker_;
    FetchCallback workerDone_;
    std::vector<std::pair<FetchResult, FetchCallback>> answers_;  // answered without the network
};

}  // namespace engine
