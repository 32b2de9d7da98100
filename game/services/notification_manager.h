// NotificationManager: the game's two local reminders, both 24 hours after they are scheduled,
// with a title and a text drawn from the DataNotification catalogue: the lucky-wheel reminder
// (on every free spin) and the open-the-app reminder (once per start). A reminder already
// scheduled in this run is moved instead of doubled; one already delivered is cancelled and
// nothing new is scheduled that time; where the platform cannot tell a status, nothing is
// scheduled. Identifiers live in memory only. Without a platform backend nothing is sent.
#pragma once

#include "engine/platform/local_notifications.h"
#include "game/common/singleton.h"
#include "game/progression/data_notification.h"

#include <cstdint>
#include <string>

namespace brakko {

class NotificationManager : public Singleton<NotificationManager> {
public:
    static constexpr const char* CHANNEL_LUCKY = "channel_lucky";
    static constexpr const char* CHANNEL_OPEN_APP = "channel_open_app";
    static constexpr int64_t kDelaySeconds = 24 * 3600;
    static constexpr float kPollSeconds = 1.0f;

    int32_t identifierSpin = 0;
    int32_t identifierOpenApp = 0;
    engine::NotificationChannel luckyChanel;
    engine::NotificationChannel openAppChanel;
    DataNotification* data = nullptr;

    // Registers both channels, then schedules the open-the-app reminder.
    void Start() override;
    // Delivers due reminders through the platform about once a second.
    void Update() override;
    void InitNotiChanel();
    void SendNotiLuckyWheel();
    void SendNotiOpenApp();

private:
    void Send(TypeNoti kind, int32_t& identifier, const char* channel);
    float pollIn_ = 0.0f;
};

}  // namespace brakko
