// Analytics: the game's progress and monetisation events for the publisher's dashboards. Event
// and parameter names are an external interface and are used exactly. Every call is dropped
// (not queued) while the backend is not initialised (GameService::BackendInitialized) or the
// run has no analytics service. One-time events keep their flags in the preference store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brakko {

class Analytics {
public:
    static void SetUserProperty(std::string_view key, std::string_view value);
    static void LogTapToPlay();
    // "first_use_joystik" once per installation.
    static void LogFirstLogJoystick();
    // "level_win_007": the level with at least three digits.
    static void LogEndGameWin(int32_t level);
    static void LogEndGameLose(int32_t level);
    // The first key or rainbow ever collected on the device sends its first event; the key
    // events are called first-then-second at each key collection, so the first key sends both.
    static void LogLevelCollectKeyTheFirst(int32_t level);
    static void LogLevelCollectKeyTheSecond(int32_t level);
    static void LogLevelCollectRainBowTheFirst(int32_t level);
    static void LogLevelCollectRainBowTheSecond(int32_t level);
    static void LogEventByName(std::string_view name);
    // "event_watch_video" with "watch_video" = name, then the event `name`.
    static void LogEventWatchVideo(std::string_view name);

    // "level_win_" + at least three digits; exposed for the padding rule's tests.
    static std::string LevelEventName(std::string_view prefix, int32_t level);
};

// An event for the attribution partner with one text parameter. Not gated by the backend.
void SendAttributionEvent(std::string_view name, std::string_view param, std::string_view value);

}  // namespace brakko
