// LocalNotifications: reminders the device shows at a later time, on named channels. Each sent
// reminder gets an identifier (> 0) by which its status is asked (scheduled until its time,
// then delivered), its content updated while it is scheduled, or it is cancelled. Times are
// seconds on the device's local clock (local date and time counted as if it were UTC).
// StoredNotifications keeps the reminders, optionally in a file, and delivers those due through
// a delivery function: the desktop one shows them with the desktop notification service
// (libnotify); the record-only one (headless runs, tests) just keeps them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NotificationStatus : int32_t {
    Unavailable = -1,  // the platform cannot tell
    Unknown = 0,       // no such reminder
    Scheduled = 1,
    Delivered = 2,
};

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 3;  // the platform's default
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    int64_t fireTime = 0;  // local clock seconds
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // The new reminder's identifier, or 0 when it could not be kept.
    virtual int32_t Send(const LocalNotification& notification, const std::string& channel) = 0;
    virtual NotificationStatus Status(int32_t id) = 0;
    virtual void Update(int32_t id, const LocalNotification& notification,
                        const std::string& channel) = 0;
    virtual void Cancel(int32_t id) = 0;
    // Delivers what has fallen due; called by the main loop.
    virtual void Poll() {}
};

// The device's local clock in seconds (the local date and time counted as UTC).
int64_t LocalClockSeconds();

class StoredNotifications : public LocalNotifications {
public:
    struct Entry {
        int32_t id = 0;
        std::string channel;
        LocalNotification notification;
        bool delivered = false;
    };
    // Shows a reminder; false when it could not be shown now (it is tried again later).
    using Deliver = std::function<bool(const Entry&)>;
    using Clock = std::function<int64_t()>;

    // `path` empty: kept in memory only. A missing file starts empty; an unreadable one is
    // logged, set aside as `path`.bad and started afresh.
    StoredNotifications(std::string path, Deliver deliver, Clock clock = LocalClockSeconds);

    void RegisterChannel(const NotificationChannel& channel) override;
    int32_t Send(const LocalNotification& notification, const std::string& channel) override;
    NotificationStatus Status(int32_t id) override;
    void Update(int32_t id, const LocalNotification& notification,
                const std::string& channel) override;
    void Cancel(int32_t id) override;
    void Poll() override;

    const std::vector<Entry>& Entries() const { return entries_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }
    // Reminders still waiting for their time.
    int Pending() const;

private:
    Entry* Find(int32_t id);
    void Load();
    void Save() const;

    std::string path_;
    Deliver deliver_;
    Clock clock_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    int32_t nextId_ = 1;
    int64_t retryAt_ = 0;  // after a failed delivery, the next try
};

// The desktop delivery: the desktop notification service through libnotify, started on first
// use; false (logged once) when no service answers.
StoredNotifications::Deliver DesktopNotificationDelivery(std::string appName);
// Record-only delivery: always delivered, nothing shown.
StoredNotifications::Deliver RecordOnlyDelivery();

// The installed backend; null (the start) makes the game schedule nothing. Not owned.
void SetLocalNotifications(LocalNotifications* backend);
LocalNotifications* CurrentLocalNotifications();

}  // namespace engine
