/*
 * Schedules the two reminders and polls the platform for due ones. Start registers the channels
 * before the first Send, and each Send picks its texts, sets the fire time and lets the status of
 * the stored identifier decide what happens.
 */
#include "game/services/notification_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/common/local_date_time.h"

#include <string>

namespace brakko {
namespace {

// Turns a local date and time into one running count of seconds, without any time-zone shift. A
// time of 01:01:05 adds 3600 + 60 + 5 = 3665 to the seconds of its day.
int64_t LocalSeconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + int64_t{t.hour} * 3600 +
           int64_t{t.minute} * 60 + t.second;
}

// The list must not be empty; Send turns empty lists away before it picks.
const std::string& Pick(const std::vector<std::string>& list) {
    return list[size_t(engine::Random::RangeInt(0, int(list.size())))];
}

}  // namespace

void NotificationManager::Start() {
    InitNotiChanel();
    SendNotiOpenApp();
}

void NotificationManager::Update() {
    // The countdown starts at zero, so the first Update polls at once. Unscaled time keeps the
    // interval independent of the game's time scale.
    pollIn_ -= engine::Time::unscaledDeltaTime();
    if (pollIn_ > 0.0f) {
        return;
    }
    pollIn_ = kPollSeconds;
    if (engine::LocalNotifications* platform = engine::CurrentLocalNotifications()) {
        platform->Poll();
    }
}

void NotificationManager::InitNotiChanel() {
    luckyChanel = {CHANNEL_LUCKY, "Spin Channel", "Spin notifications", 3};
    openAppChanel = {CHANNEL_OPEN_APP, "Open App Channel", "Open App notifications", 3};
    if (engine::LocalNotifications* platform = engine::CurrentLocalNotifications()) {
        platform->RegisterChannel(luckyChanel);
        platform->RegisterChannel(openAppChanel);
    }
}

void NotificationManager::SendNotiLuckyWheel() {
    Send(TypeNoti::Spin, identifierSpin, CHANNEL_LUCKY);
}

void NotificationManager::SendNotiOpenApp() {
    Send(TypeNoti::Open_App, identifierOpenApp, CHANNEL_OPEN_APP);
}

// The identifier is taken by reference: a new reminder stores its id there, and the next call uses
// it to find and move that reminder.
void NotificationManager::Send(TypeNoti kind, int32_t& identifier, const char* channel) {
    engine::LocalNotifications* platform = engine::CurrentLocalNotifications();
    if (platform == nullptr) {
        return;  // no platform: no reminders
    }
    const DataNoti* texts = data != nullptr ? data->Find(kind) : nullptr;
    if (texts == nullptr || texts->ListTitles.empty() || texts->ListContents.empty()) {
        engine::LogError("NotificationManager: the catalogue has no titles or texts for kind " +
                         std::to_string(int32_t(kind)) + "; that reminder is skipped");
        return;
    }
    engine::LocalNotification n;
    n.title = Pick(texts->ListTitles);
    n.text = Pick(texts->ListContents);
    n.smallIcon = "icon_small";
    n.largeIcon = "icon_large";
    n.fireTime = LocalSeconds(LocalNow()) + kDelaySeconds;
    switch (platform->Status(identifier)) {
        case engine::NotificationStatus::Scheduled:
            platform->Update(identifier, n, channel);
            break;
        case engine::NotificationStatus::Delivered:
            platform->Cancel(identifier);
            break;
        case engine::NotificationStatus::Unknown:
            identifier = platform->Send(n, channel);
            break;
        default:
            break;  // the platform cannot tell: nothing is scheduled
    }
}

}  // namespace brakko
