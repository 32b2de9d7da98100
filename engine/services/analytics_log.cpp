/*
 * Turns events and user properties into JSON lines in a capped file, building each line in one
 * reused buffer. Open must succeed first; until then, and while collection is off, calls return
 * without writing. Both event channels end in Append, which checks names, sorts the parameters and
 * writes the line, while SetUserProperty builds its own. Lines carry the current session id, which
 * StartSession replaces on Open and when OnApplicationPause finds that the app was away for the
 * timeout or longer.
 */
#include "engine/services/analytics_log.h"

#include "engine/core/json_text.h"
#include "engine/core/log.h"

#include <cstring>
#include <ctime>
#include <random>
#include <type_traits>

namespace engine {
namespace {

bool ValidName(std::string_view name) {
    // The empty test comes first because name[0] is read right after it.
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

// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ" into `text` (at least 32 bytes).
std::string_view UtcNow(char* text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Whole milliseconds since the epoch modulo 1000 leave the fraction of the second: 1234567
    // gives 567.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The date part takes 19 characters and the tail, such as ".567Z", 5 more, so the view is 24
    // long. It points into `text` and lives no longer than that buffer.
    const size_t n = std::strftime(text, 32, "%Y-%m-%dT%H:%M:%S", &utc);
    const int tail = std::snprintf(text + n, 32 - n, ".%03dZ", static_cast<int>(ms));
    return std::string_view(text, n + size_t(tail > 0 ? tail : 0));
}

// `"key":` after the separator a member needs.
void AppendKey(std::string& out, std::string_view key, bool first = false) {
    if (!first) {
        out += ',';
    }
    AppendJsonString(out, key);
    out += ':';
}

std::string NewSessionId() {
    std::random_device device;
    // Two 32-bit draws fill the high and low halves; zero padding keeps the id at 16 hex digits,
    // and the 17th byte is the NUL.
    const uint64_t id = (uint64_t(device()) << 32) | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
    return text;
}

}  // namespace

AnalyticsLog::AnalyticsLog(const AnalyticsSettings& settings)
    : settings_(settings),
      collecting_(settings.collectionEnabled),
      timeoutSeconds_(settings.sessionTimeoutSeconds) {
    // Room for usual lines and parameter lists up front, so that logging rarely has to grow them.
    line_.reserve(1024);
    paramOrder_.reserve(16);
}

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
    // Written so that NaN, which fails the comparison, becomes 0 just as a negative value does.
    // With 0, every return from the background starts a session.
    timeoutSeconds_ = seconds >= 0.0 ? seconds : 0.0;
}

void AnalyticsLog::StartSession() {
    // The id changes before the append, so session_start already carries the new one. It changes
    // even when collection is off and the event itself is dropped.
    sessionId_ = NewSessionId();
    Append("analytics", "session_start", {});
}

void AnalyticsLog::OnApplicationPause(bool paused) {
    // A repeated notification is ignored; a second pause would otherwise move pausedAt_ forward
    // and shorten the measured absence.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    const auto now = std::chrono::steady_clock::now();
    if (paused) {
        pausedAt_ = now;
        return;
    }
    // Measured on the steady clock, so a change of the system time neither ends a session nor
    // prolongs it. With a timeout of 1800, 1799 seconds away keep the session and 1800 end it.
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

// Lines are written by hand into one reused buffer, members in name order (the order a
// std::map-backed JSON object writes them, which readers of older logs saw), so an event costs
// no allocation once the buffer has grown.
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
    paramOrder_.clear();
    for (size_t i = 0; i < params.size(); ++i) {
        if (!ValidName(params[i].name)) {
            EngineLogError("analytics event '" + std::string(name) + "': parameter '" +
                           std::string(params[i].name) + "' is not a valid name; left out");
            continue;
        }
        // Indices are sorted instead of the parameters, which belong to the caller and stay as
        // they are.
        paramOrder_.push_back(i);
    }
    // By name, keeping the given order among names alike (of those the last given wins); an
    // insertion sort, as the library's stable sort may take a buffer from the heap.
    for (size_t i = 1; i < paramOrder_.size(); ++i) {
        const size_t moving = paramOrder_[i];
        size_t j = i;
        // The strict comparison stops at an equal name, which keeps the given order. Names b, a, b
        // start as indices 0, 1, 2 and end as 1, 0, 2.
        for (; j > 0 && params[moving].name < params[paramOrder_[j - 1]].name; --j) {
            paramOrder_[j] = paramOrder_[j - 1];
        }
        paramOrder_[j] = moving;
    }
    char time[32];
    line_.clear();
    line_ += '{';
    AppendKey(line_, "channel", true);
    AppendJsonString(line_, channel);
    AppendKey(line_, "event");
    AppendJsonString(line_, name);
    AppendKey(line_, "params");
    line_ += '{';
    bool first = true;
    for (size_t k = 0; k < paramOrder_.size(); ++k) {
        const AnalyticsParam& p = params[paramOrder_[k]];
        // Equal names are neighbours after the sort, so skipping all but the last of a run leaves
        // one member per name. For b, a, b the first b is passed over and the value of index 2 is
        // written.
        if (k + 1 < paramOrder_.size() && params[paramOrder_[k + 1]].name == p.name) {
            continue;
        }
        AppendKey(line_, p.name, first);
        // Cleared only once a member is written, since a skipped duplicate must not cause a
        // leading comma.
        first = false;
        std::visit(
            [&](const auto& v) {
                // Text is written as a JSON string; the int64_t and double alternatives go out as
                // numbers.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                    AppendJsonString(line_, v);
                } else {
                    AppendJsonNumber(line_, v);
                }
            },
            p.value);
    }
    line_ += '}';
    AppendKey(line_, "session");
    AppendJsonString(line_, sessionId_);
    AppendKey(line_, "time");
    AppendJsonString(line_, UtcNow(time));
    AppendKey(line_, "user");
    AppendJsonString(line_, userId_);
    line_ += "}\n";
    file_.Append(line_);
}

// Follows the same drop rules and member order as Append: a new member belongs at its alphabetical
// place. Only the key must be a valid name; the value may be any text, as it is written as a JSON
// string.
void AnalyticsLog::SetUserProperty(std::string_view key, std::string_view value) {
    if (!collecting_ || !file_.IsOpen()) {
        return;
    }
    if (!ValidName(key)) {
        EngineLogError("analytics user property '" + std::string(key) +
                       "' is not a valid name; dropped");
        return;
    }
    char time[32];
    line_.clear();
    line_ += '{';
    AppendKey(line_, "channel", true);
    AppendJsonString(line_, "analytics");
    AppendKey(line_, "session");
    AppendJsonString(line_, sessionId_);
    AppendKey(line_, "time");
    AppendJsonString(line_, UtcNow(time));
    AppendKey(line_, "user");
    AppendJsonString(line_, userId_);
    AppendKey(line_, "user_property");
    AppendJsonString(line_, key);
    AppendKey(line_, "value");
    AppendJsonString(line_, value);
    line_ += "}\n";
    file_.Append(line_);
}

}  // namespace engine
