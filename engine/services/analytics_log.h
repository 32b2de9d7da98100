// AnalyticsLog: the desktop backend of analytics and attribution. Every event, with its
// parameters, and every user property becomes one JSON line in the analytics log of the data
// folder: {"time", "channel" ("analytics" or "attribution"), "session", "user", then "event"
// and "params", or "user_property" and "value"}. A session ends after the app has spent the
// session timeout in the background; the next one starts with a "session_start" event.
// With collection off nothing is written. Main thread only.
#pragma once

#include "engine/core/capped_file.h"
#include "engine/services/service_settings.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// One event parameter; the views must live for the LogEvent call only.
struct AnalyticsParam {
    std::string_view name;
    std::variant<int64_t, double, std::string_view> value;
};

class AnalyticsLog {
public:
    explicit AnalyticsLog(const AnalyticsSettings& settings);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // Appends to <dataFolder>/<settings file name> and starts the first session. False, logged,
    // when the file cannot be opened: events are then dropped.
    bool Open(const std::string& dataFolder);
    const std::string& path() const { return path_; }

    void SetCollectionEnabled(bool enabled) { collecting_ = enabled; }
    bool collectionEnabled() const { return collecting_; }
    // Seconds of background that end a session, >= 0.
    void SetSessionTimeout(double seconds);
    // The install id every line carries.
    void SetUserId(std::string_view userId) { userId_ = userId; }
    const std::string& sessionId() const { return sessionId_; }

    // Event names are 1 to 40 letters, digits or '_' starting with a letter (the dashboards'
    // rule); others are logged and dropped. Parameter names follow the same rule.
    void LogEvent(std::string_view name, std::span<const AnalyticsParam> params = {});
    void LogEvent(std::string_view name, std::initializer_list<AnalyticsParam> params) {
        LogEvent(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }
    // Events for the attribution partner; the same line on the "attribution" channel.
    void LogAttributionEvent(std::string_view name, std::span<const AnalyticsParam> params = {});
    void LogAttributionEvent(std::string_view name, std::initializer_list<AnalyticsParam> params) {
        LogAttributionEvent(name, std::span<const AnalyticsParam>(params.begin(), params.size()));
    }
    void SetUserProperty(std::string_view key, std::string_view value);

    // The application goes to the background (true) or returns (false).
    void OnApplicationPause(bool paused);

private:
    void StartSession();
    void Append(const char* channel, std::string_view name, std::span<const AnalyticsParam> params);

    AnalyticsSettings settings_;
    bool collecting_;
    double timeoutSeconds_;
    std::string path_;
    CappedFile file_;                 // capped across runs: the newest events are kept
    std::string line_;                // the line being written, reused
    std::vector<size_t> paramOrder_;  // the valid parameters by name, reused
    std::string userId_;
    std::string sessionId_;
    bool paused_ = false;
    std::chrono::steady_clock::time_point pausedAt_{};
};

}  // namespace engine
