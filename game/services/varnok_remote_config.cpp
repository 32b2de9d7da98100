/*
 * Fetches remote settings and reads them as typed values. FetchData hands OnFetchDone to the
 * service, which activates the new values on success and only logs the other outcomes. The getters
 * are separate from that path: they ask the current source each time and return the caller's
 * default when it is not ready, lacks the key or holds text that does not parse.
 */
#include "game/services/varnok_remote_config.h"

#include "engine/core/log.h"
#include "engine/platform/remote_config_source.h"
#include "engine/services/services_system.h"
#include "game/services/game_service.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace brakko {
namespace {

// Treats a source that is not ready like a missing one, so callers test a single pointer.
const engine::RemoteConfigSource* ReadySource() {
    const engine::RemoteConfigSource* s = engine::CurrentRemoteConfigSource();
    return s != nullptr && s->IsReady() ? s : nullptr;
}

bool FindText(std::string_view key, std::string_view& text) {
    const engine::RemoteConfigSource* s = ReadySource();
    return s != nullptr && s->GetString(key, text);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Trims white space and a leading '+', which from_chars refuses.
std::string_view NumberText(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // "+5" becomes "5". "+-5" keeps its sign so that parsing refuses it instead of reading -5, and
    // a lone "+" fails as well.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    return text;
}

// The whole text must be one number in range: " +42 " gives 42, while "12abc" fails because
// parsing stops before the end, as does "3.5" for an integer.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    text = NumberText(text);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc{} && ptr == end;
}

constexpr double kCacheExpirationSeconds = 3.0 * 3600.0;

// "YYYY-MM-DD HH:MM:SS" in local time.
std::string LocalTimeText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Stays "unknown" when the conversion fails. The formatted text takes 19 characters for a
    // four-digit year, which fits.
    char text[32] = "unknown";
    if (localtime_r(&t, &local) != nullptr) {
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    }
    return text;
}

}  // namespace

engine::Event<> VarnokRemoteConfig::Loaded;

void VarnokRemoteConfig::RemoteConfigBackendInit() {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    // Once the service is ready, a repeated call neither sets the defaults nor raises Loaded
    // again.
    if (services == nullptr || services->remoteConfig().IsReady()) {
        return;
    }
    services->remoteConfig().SetDefaults({});
    engine::LogInfo("RemoteConfig configured and ready!");
    Loaded.Raise();
}

void VarnokRemoteConfig::FetchData() {
    engine::LogInfo("Fetching data...");
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        // The flag means that the attempt is over, not that values came: it is set here without
        // any fetch and in OnFetchDone for every status.
        GameService::IsLoadRemoteConfigSucces = true;
        engine::LogError("Fetch encountered an error: this run has no remote configuration");
        return;
    }
    services->remoteConfig().Fetch(kCacheExpirationSeconds, &VarnokRemoteConfig::OnFetchDone);
}

void VarnokRemoteConfig::OnFetchDone(const engine::FetchResult& result) {
    GameService::IsLoadRemoteConfigSucces = true;
    switch (result.status) {
        case engine::FetchStatus::Pending:
            engine::LogInfo("Fetch canceled.");
            break;
        case engine::FetchStatus::Failure:
            engine::LogWarning("Fetch encountered an error.");
            break;
        case engine::FetchStatus::Success:
            engine::LogInfo("Fetch completed successfully!");
            break;
        case engine::FetchStatus::Throttled:
            break;  // no new values came: reported as throttled below, never as a success
    }
    // Looked up again because the callback may run when the services are already gone.
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        return;
    }
    engine::RemoteConfigService& config = services->remoteConfig();
    switch (result.status) {
        case engine::FetchStatus::Success:
            // Fetched values are activated only in this branch; the other outcomes leave the
            // active ones as they are.
            config.Activate();
            engine::LogInfo("Remote data loaded and ready (last fetch time " +
                            LocalTimeText(config.lastFetchTimeUnix()) + ").");
            break;
        case engine::FetchStatus::Throttled:
            engine::LogInfo("Fetch throttled until " + LocalTimeText(result.throttledUntilUnix));
            break;
        case engine::FetchStatus::Failure:
            engine::LogWarning("Fetch failed for unknown reason");
            break;
        case engine::FetchStatus::Pending:
            engine::LogInfo("Latest Fetch call still pending.");
            break;
    }
}

bool VarnokRemoteConfig::InitSuccess() {
    return ReadySource() != nullptr;
}

std::string VarnokRemoteConfig::GetStringConfig(std::string_view key,
                                                std::string_view defaultValue) {
    std::string_view text;
    // Copies the text, so the result does not depend on the storage of the source.
    return std::string(FindText(key, text) ? text : defaultValue);
}

bool VarnokRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const engine::RemoteConfigSource* s = ReadySource();
    bool value = false;
    return s != nullptr && s->GetBool(key, value) ? value : defaultValue;
}

int32_t VarnokRemoteConfig::GetIntConfig(std::string_view key, int32_t defaultValue) {
    std::string_view text;
    int32_t value = 0;
    // Success is judged by the parse and not by the value, so a configured 0 is returned as 0 and
    // does not fall back to the default.
    return FindText(key, text) && ParseNumber(text, value) ? value : defaultValue;
}

float VarnokRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    std::string_view text;
    float value = 0.0f;
    // from_chars accepts "inf" and "nan" for a float, so such values are turned away here and the
    // default is used.
    if (!FindText(key, text) || !ParseNumber(text, value) || !std::isfinite(value)) {
        return defaultValue;
    }
    return value;
}

}  // namespace brakko
