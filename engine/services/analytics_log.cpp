#include "engine/services/analytics_log.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <ctime>
#include <random>

namespace engine {
namespace {

using nlohmann::json;

bool ValidName(std::string_view name) {
    if (name.empty() || name.size() > 40 ||
        !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) {
        return false;
    }
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(ms));
    return text;
}

std::string NewSessionId() {
    std::random_device device;
    const uint64_t id = (uint64_t(device()) << 32) | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(const AnalyticsSettings& settings)
    : settings_(settings),
      collecting_(settings.collectionEnabled),
      timeoutSeconds_(settings.sessionTimeoutSeconds) {}

AnalyticsLog::~AnalyticsLog() = default;

bool AnalyticsLog::Open(const std::string& dataFolder) {
    path_ = dataFolder + "/" + settings_.fileName;
    std::string error;
    if (!file_.Open(path_, FileCap{}, error)) {
        EngineLogError("analytics log '" + path_ + "' cannot be opened (" + error +
                       "); analytics events are dropped");
        return false;
    }
    StartSession();
    return true;
}

void AnalyticsLog::SetSessionTimeout(double seconds) {
    timeoutSeconds_ = seconds >= 0.0 ? seconds : 0.0;
}

void AnalyticsLog::StartSession() {
    sessionId_ = NewSessionId();
    Append("analytics", "session_start", {});
}

void AnalyticsLog::OnApplicationPause(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    const auto now = std::chrono::steady_clock::now();
    if (paused) {
        pausedAt_ = now;
        return;
    }
    const double away = std::chrono::duration<double>(now - pausedAt_).count();
    if (away >= timeoutSeconds_) {
        StartSession();
    }
}

void AnalyticsLog::LogEvent(std::string_view name, std::span<const AnalyticsParam> params) {
    Append("analytics", name, params);
}

void AnalyticsLog::LogAttributionEvent(std::string_view name,
                                       std::span<const AnalyticsParam> params) {
    Append("attribution", name, params);
}

void AnalyticsLog::Append(const char* channel, std::string_view name,
                          std::span<const AnalyticsParam> params) {
    if (!collecting_ || !file_.IsOpen()) {
        return;
    }
    if (!ValidName(name)) {
        EngineLogError("analytics event '" + std::string(name) +
                       "' is not a valid event name; dropped");
        return;
    }
    json line = {{"time", UtcNow()}, {"channel", channel}, {"session", sessionId_},
                 {"user", userId_},  {"event", name},      {"params", json::object()}};
    json& out = line["params"];
    for (const AnalyticsParam& p : params) {
        if (!ValidName(p.name)) {
            EngineLogError("analytics event '" + std::string(name) + "': parameter '" +
                           std::string(p.name) + "' is not a valid name; left out");
            continue;
        }
        std::visit([&](const auto& v) { out[std::string(p.name)] = v; }, p.value);
    }
    WriteLine(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AnalyticsLog::SetUserProperty(std::string_view key, std::string_view value) {
    if (!collecting_ || !file_.IsOpen()) {
        return;
    }
    if (!ValidName(key)) {
        EngineLogError("analytics user property '" + std::string(key) +
                       "' is not a valid name; dropped");
        return;
    }
    const json line = {{"time", UtcNow()}, {"channel", "analytics"}, {"session", sessionId_},
                       {"user", userId_},  {"user_property", key},   {"value", value}};
    WriteLine(line.dump(-1, ' ', false, json::error_handler_t::replace));
}

void AnalyticsLog::WriteLine(const std::string& line) {
    line_.assign(line);
    line_ += '\n';
    file_.Append(line_);
}

}  // namespace engine
