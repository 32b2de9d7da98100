/*
 * Turns game progress calls into named events on the engine's analytics log. The Analytics senders
 * share one gate that finds the log again at each call and gives null until the backend is up.
 * One-time events test that gate before their stored flag, then send, then set the flag, so a call
 * made too early leaves the flag clear and the event can still go out later. The attribution
 * function at the end needs only a current services system.
 */
#include "game/services/analytics.h"

#include "engine/prefs/player_prefs.h"
#include "engine/services/services_system.h"
#include "game/services/game_service.h"

#include <cstdio>

namespace brakko {
namespace {

// Preference key, spelled like the event it guards. Changing the key would make installations that
// already sent the event send it once more.
constexpr const char* kFirstJoystick = "first_use_joystik";
constexpr const char* kKeyFirst = "collect_key_the_first";
constexpr const char* kKeySecond = "collect_key_the_second";
constexpr const char* kRainbowSecond = "collect_rain_bow_the_second";

engine::AnalyticsLog* Backend() {
    if (!GameService::BackendInitialized) {
        return nullptr;
    }
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    return services != nullptr ? &services->analytics() : nullptr;
}

void Send(std::string_view name) {
    if (engine::AnalyticsLog* log = Backend()) {
        log->LogEvent(name);
    }
}

// A key that was never written reads as 0, so it counts as not set.
bool FlagSet(const char* key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 1;
}

void SetFlag(const char* key) {
    (void)engine::PlayerPrefs::SetInt(key, 1);  // a failed write is logged by the store
}

}  // namespace

std::string Analytics::LevelEventName(std::string_view prefix, int32_t level) {
    char digits[16];
    // The width pads but does not cut: 7 gives "007" and 1234 gives "1234". The longest int32_t
    // text has 11 characters, so 16 bytes hold it with its terminator.
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(level));
    return std::string(prefix) + digits;
}

void Analytics::SetUserProperty(std::string_view key, std::string_view value) {
    if (engine::AnalyticsLog* log = Backend()) {
        log->SetUserProperty(key, value);
    }
}

void Analytics::LogTapToPlay() {
    Send("tap_to_play");
}

void Analytics::LogFirstLogJoystick() {
    // Without the backend test, Send would drop the event silently and the flag would still be
    // set, losing the event for good.
    if (Backend() == nullptr || FlagSet(kFirstJoystick)) {
        return;
    }
    Send("first_use_joystik");
    SetFlag(kFirstJoystick);
}

void Analytics::LogEndGameWin(int32_t level) {
    Send(LevelEventName("level_win_", level));
}

void Analytics::LogEndGameLose(int32_t level) {
    Send(LevelEventName("level_lose_", level));
}

void Analytics::LogLevelCollectKeyTheFirst(int32_t level) {
    if (Backend() == nullptr || FlagSet(kKeyFirst)) {
        return;
    }
    Send("collect_key_first_lvl_" + std::to_string(level));
    SetFlag(kKeyFirst);
}

void Analytics::LogLevelCollectKeyTheSecond(int32_t level) {
    // A rainbow also sets the first-key flag. After a rainbow at level 3, a first key at level 5
    // sends no first event but passes here and sends "collect_key_second_lvl_5".
    if (Backend() == nullptr || FlagSet(kKeySecond) || !FlagSet(kKeyFirst)) {
        return;
    }
    Send("collect_key_second_lvl_" + std::to_string(level));
    SetFlag(kKeySecond);
}

void Analytics::LogLevelCollectRainBowTheFirst(int32_t level) {
    // Shares the first-key flag: whichever is collected first suppresses the other's event.
    if (Backend() == nullptr || FlagSet(kKeyFirst)) {
        return;
    }
    Send("collect_rain_bow_first_lvl_" + std::to_string(level));
    SetFlag(kKeyFirst);
}

void Analytics::LogLevelCollectRainBowTheSecond(int32_t level) {
    // The second rainbow has its own flag, but its precondition is the shared one, which a key may
    // have set.
    if (Backend() == nullptr || FlagSet(kRainbowSecond) || !FlagSet(kKeyFirst)) {
        return;
    }
    Send("collect_rain_bow_second_lvl_" + std::to_string(level));
    SetFlag(kRainbowSecond);
}

void Analytics::LogEventByName(std::string_view name) {
    Send(name);
}

void Analytics::LogEventWatchVideo(std::string_view name) {
    // One lookup serves both events, so they are attempted together or not at all.
    if (engine::AnalyticsLog* log = Backend()) {
        log->LogEvent("event_watch_video", {engine::AnalyticsParam{"watch_video", name}});
        log->LogEvent(name);
    }
}

void SendAttributionEvent(std::string_view name, std::string_view param, std::string_view value) {
    if (engine::ServicesSystem* services = engine::ServicesSystem::Current()) {
        services->analytics().LogAttributionEvent(name, {engine::AnalyticsParam{param, value}});
    }
}

}  // namespace brakko
