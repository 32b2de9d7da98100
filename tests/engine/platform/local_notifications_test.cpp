// Stored reminders on a controllable clock: identifiers, status scheduled then delivered when
// due, updates of a scheduled one only, cancelling, a failed delivery tried again later, and
// the file kept across a restart (an unreadable one set aside).
#include "engine/platform/local_notifications.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::LocalNotification;
using engine::NotificationStatus;
using engine::StoredNotifications;

// Builds a reminder due at clock value t; the title is what the tests use to tell which version
// was shown.
LocalNotification At(int64_t t, const char* title = "t") {
    LocalNotification n;
    n.title = title;
    n.text = "x";
    n.fireTime = t;
    return n;
}

TEST(StoredNotifications, ScheduledUntilDueThenDeliveredUpdatedOnlyWhileScheduled) {
    int64_t now = 1000;
    std::vector<std::string> shown;
    // Both lambdas capture by reference, so assigning to now moves the store's clock and shown
    // fills as Poll delivers.
    StoredNotifications store(
        "",
        [&](const StoredNotifications::Entry& e) {
            shown.push_back(e.notification.title);
            return true;
        },
        [&] { return now; });
    EXPECT_EQ(store.Status(0), NotificationStatus::Unknown);
    const int32_t a = store.Send(At(2000, "a"), "channel_lucky");
    const int32_t b = store.Send(At(5000, "b"), "channel_open_app");
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    store.Poll();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(store.Status(a), NotificationStatus::Scheduled);
    // The update keeps the identifier but moves the due time from 2000 to 3000 and replaces the
    // title.
    store.Update(a, At(3000, "a2"), "channel_lucky");
    // Exactly the due time of a: a reminder is delivered when the clock equals its fire time, not
    // only once it has passed. The other, due at 5000, stays scheduled.
    now = 3000;
    store.Poll();
    EXPECT_EQ(shown, std::vector<std::string>{"a2"});
    EXPECT_EQ(store.Status(a), NotificationStatus::Delivered);
    EXPECT_EQ(store.Status(b), NotificationStatus::Scheduled);
    EXPECT_EQ(store.Pending(), 1);
    store.Update(a, At(9000, "late"), "channel_lucky");  // delivered: refused
    EXPECT_EQ(store.Entries()[0].notification.title, "a2");
    store.Cancel(a);
    // A cancelled reminder is forgotten, even a delivered one, and reads the same as an identifier
    // that was never given out.
    EXPECT_EQ(store.Status(a), NotificationStatus::Unknown);
}

TEST(StoredNotifications, AFailedDeliveryWaitsAndIsTriedAgain) {
    int64_t now = 100;
    bool serviceUp = false;
    int tries = 0;
    StoredNotifications store(
        "",
        [&](const StoredNotifications::Entry&) {
            ++tries;
            return serviceUp;
        },
        [&] { return now; });
    // Due at 50 on a clock at 100, so the first Poll already tries to deliver it.
    const int32_t id = store.Send(At(50), "c");
    store.Poll();
    store.Poll();
    EXPECT_EQ(tries, 1) << "no retry within the minute";
    EXPECT_EQ(store.Status(id), NotificationStatus::Scheduled);
    serviceUp = true;
    // 100 seconds after the failed try, which is past the one-minute wait, so this Poll tries
    // again.
    now = 200;
    store.Poll();
    EXPECT_EQ(store.Status(id), NotificationStatus::Delivered);
}

TEST(StoredNotifications, TheFileKeepsRemindersAcrossARestartAndABadOneIsSetAside) {
    const std::filesystem::path dir = testsupport::FreshScratchDir();
    const std::string path = (dir / "notifications.json").string();
    int32_t first = 0;
    {
        // Each store lives in its own scope, so one is destroyed before the next opens the same
        // file, as in a restart.
        StoredNotifications store(path, engine::RecordOnlyDelivery(), [] { return int64_t{0}; });
        first = store.Send(At(10), "c");
        store.Send(At(20), "c");
    }
    {
        // The clock at 15 falls between the two due times, so Poll delivers the first reminder and
        // leaves the second.
        StoredNotifications store(path, engine::RecordOnlyDelivery(), [] { return int64_t{15}; });
        ASSERT_EQ(store.Entries().size(), 2u);
        store.Poll();
        EXPECT_EQ(store.Status(first), NotificationStatus::Delivered);
        EXPECT_GT(store.Send(At(30), "c"), first + 1) << "identifiers are never reused";
    }
    {
        StoredNotifications store(path, engine::RecordOnlyDelivery(), [] { return int64_t{15}; });
        EXPECT_EQ(store.Status(first), NotificationStatus::Delivered);
        // The reminders due at 20 and 30 are still waiting; the delivered one was kept in the file
        // with its status but no longer counts as pending.
        EXPECT_EQ(store.Pending(), 2);
    }
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the store reads it.
    std::ofstream(path) << "{ not json";
    StoredNotifications store(path, engine::RecordOnlyDelivery(), [] { return int64_t{0}; });
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_TRUE(std::filesystem::exists(path + ".bad"));
}

}  // namespace
