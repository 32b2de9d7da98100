// The desktop delivery of local reminders through libnotify (the freedesktop notification
// service over D-Bus).
#include "engine/platform/local_notifications.h"

#include "engine/core/log.h"

#include <libnotify/notify.h>

#include <memory>

namespace engine {
namespace {

// State of one delivery function. A failed start is not remembered, so the next delivery tries
// again, while a successful one is not repeated.
struct DesktopService {
    std::string appName;
    bool started = false;
    bool warned = false;

    bool Start() {
        if (!started) {
            started = notify_init(appName.c_str());
        }
        return started;
    }
};

}  // namespace

StoredNotifications::Deliver DesktopNotificationDelivery(std::string appName) {
    // std::function copies its callable, so the state sits behind a shared pointer: all copies
    // then share one start and one warning.
    auto service = std::make_shared<DesktopService>();
    service->appName = std::move(appName);
    return [service](const StoredNotifications::Entry& e) {
        if (!service->Start()) {
            // The same flag covers a failed start and a refused reminder, so whichever comes first
            // is the only one logged.
            if (!service->warned) {
                service->warned = true;
                LogWarning(
                    "notifications: the desktop notification service did not start; "
                    "due reminders wait and are tried again");
            }
            return false;
        }
        NotifyNotification* shown = notify_notification_new(e.notification.title.c_str(),
                                                            e.notification.text.c_str(), nullptr);
        // libnotify fills this in on failure and the caller must free it, whether or not the
        // message was logged.
        GError* error = nullptr;
        const bool ok = notify_notification_show(shown, &error);
        if (!ok && !service->warned) {
            service->warned = true;
            LogWarning(std::string("notifications: the desktop notification service refused a "
                                   "reminder (") +
                       (error != nullptr ? error->message : "no reason given") +
                       "); due reminders wait and are tried again");
        }
        if (error != nullptr) {
            g_error_free(error);
        }
        // Drops our reference to the notification object; without it each attempt, including the
        // retries, would leak one.
        g_object_unref(G_OBJECT(shown));
        return ok;
    };
}

}  // namespace engine
