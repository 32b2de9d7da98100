// The game's reminders over the record-only platform store, with the clock fixed: one
// open-the-app reminder per start, 24 hours ahead, texts from its catalogue entry; two free
// spins leave one lucky-wheel reminder due 24 hours after the second; a delivered one is
// cancelled and nothing scheduled, the next spin schedules anew; three starts leave three; a
// platform that cannot tell schedules nothing.
#include "game/services/notification_manager.h"
#include "engine/content/asset_database.h"
#include "engine/content/type_registry.h"
#include "engine/platform/local_notifications.h"
#include "engine/scene/world.h"
#include "game/common/local_date_time.h"
#include "game/register_game_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace brakko::test {
namespace {

// Counts seconds with no time zone, so the same hour on the next day is exactly 86400 more.
// 09:00:00 adds 32400 to the start of its day.
int64_t Seconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

bool Has(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameTypes(registry_);
        assets_ = std::make_unique<engine::AssetDatabase>(BRAKKO_CONTENT_DIR, registry_, world_);
        texts_ = assets_->Load<DataNotification>("data/notifications.json");
        ASSERT_NE(texts_, nullptr);
        // The store asks for the time through this lambda, which reads now_ on each call, so
        // moving now_ moves the store's clock as well.
        store_ = std::make_unique<engine::StoredNotifications>("", engine::RecordOnlyDelivery(),
                                                               [this] { return Seconds(now_); });
        engine::SetLocalNotifications(store_.get());
        SetFixedLocalNow(&now_);
    }
    void TearDown() override {
        // Both globals point at members of this fixture and must be cleared before those members
        // are destroyed.
        SetFixedLocalNow(nullptr);
        engine::SetLocalNotifications(nullptr);
    }

    // A new run of the application: a fresh manager, identifiers at 0.
    NotificationManager& Launch() {
        // Managers from earlier launches stay in the world and share store_, so reminders add up
        // over several launches. data is set before the direct call to Start, which schedules the
        // first reminder with texts from it.
        NotificationManager* m =
            world_.CreateObject("Notifications")->AddComponent<NotificationManager>();
        m->data = texts_;
        m->Start();
        return *m;
    }

    void SetNow(const LocalDateTime& t) {
        now_ = t;
        SetFixedLocalNow(&now_);
    }

    // Returns null when the store holds no such identifier. The pointer leads into the store's own
    // list, so look the entry up again after a call that changes the store.
    const engine::StoredNotifications::Entry* Entry(int32_t id) const {
        for (const auto& e : store_->Entries()) {
            if (e.id == id) {
                return &e;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so assets_ goes before the registry_ and world_ it
    // was built with.
    engine::World world_;
    engine::TypeRegistry registry_;
    std::unique_ptr<engine::AssetDatabase> assets_;
    DataNotification* texts_ = nullptr;
    std::unique_ptr<engine::StoredNotifications> store_;
    LocalDateTime now_{2026, 5, 1, 9, 0, 0};
};

TEST_F(NotificationManagerTest, AStartSchedulesOneOpenAppReminderADayAheadFromItsTexts) {
    NotificationManager& m = Launch();
    ASSERT_EQ(store_->Entries().size(), 1u);
    const auto& e = store_->Entries()[0];
    EXPECT_EQ(e.id, m.identifierOpenApp);
    EXPECT_EQ(e.channel, "channel_open_app");
    // Started at 09:00 on 1 May, the reminder is due at 09:00 on 2 May.
    EXPECT_EQ(e.notification.fireTime, Seconds(now_) + 24 * 3600);
    const DataNoti* open = texts_->Find(TypeNoti::Open_App);
    // Any title and any text from the entry's lists will do; the test does not require that the
    // two share a position.
    EXPECT_TRUE(Has(open->ListTitles, e.notification.title));
    EXPECT_TRUE(Has(open->ListContents, e.notification.text));
    ASSERT_EQ(store_->Channels().size(), 2u);
    EXPECT_EQ(store_->Channels()[0].id, "channel_lucky");
    EXPECT_EQ(store_->Channels()[0].name, "Spin Channel");
    EXPECT_EQ(store_->Channels()[1].importance, 3);
}

TEST_F(NotificationManagerTest, TwoFreeSpinsLeaveOneReminderDueADayAfterTheSecond) {
    NotificationManager& m = Launch();
    m.SendNotiLuckyWheel();
    // Seven hours later the first reminder, due at 09:00 on 2 May, is still waiting. The second
    // spin must leave a single one, due at 16:00 on 2 May.
    SetNow({2026, 5, 1, 16, 0, 0});
    m.SendNotiLuckyWheel();
    int spins = 0;
    for (const auto& e : store_->Entries()) {
        // The comparison adds 1 for a lucky-wheel entry and 0 for the open-app one.
        spins += e.channel == "channel_lucky";
    }
    EXPECT_EQ(spins, 1);
    const auto* spin = Entry(m.identifierSpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->notification.fireTime, Seconds(now_) + 24 * 3600);
    EXPECT_TRUE(Has(texts_->Find(TypeNoti::Spin)->ListTitles, spin->notification.title));
}

TEST_F(NotificationManagerTest, ADeliveredReminderIsCancelledAndTheNextSpinSchedulesAnew) {
    NotificationManager& m = Launch();
    m.SendNotiLuckyWheel();
    const int32_t first = m.identifierSpin;
    // One hour past the due time of 09:00 on 2 May. Poll then marks as delivered what has fallen
    // due.
    SetNow({2026, 5, 2, 10, 0, 0});
    store_->Poll();
    ASSERT_EQ(store_->Status(first), engine::NotificationStatus::Delivered);
    // This spin finds its last reminder delivered, so it only cancels it. It takes the spin after
    // it to schedule again.
    m.SendNotiLuckyWheel();
    EXPECT_EQ(store_->Status(first), engine::NotificationStatus::Unknown);
    EXPECT_EQ(Entry(first), nullptr);
    // The open-app reminder from Launch fell due at 09:00 too and was delivered by the same Poll,
    // so it does not count here.
    EXPECT_EQ(store_->Pending(), 0) << "nothing new this time";
    m.SendNotiLuckyWheel();
    EXPECT_NE(m.identifierSpin, first);
    EXPECT_EQ(store_->Status(m.identifierSpin), engine::NotificationStatus::Scheduled);
}

TEST_F(NotificationManagerTest, ThreeStartsInADayLeaveThreeOpenAppReminders) {
    Launch();
    SetNow({2026, 5, 1, 12, 0, 0});
    Launch();
    SetNow({2026, 5, 1, 20, 0, 0});
    Launch();
    // They are due at 09:00, 12:00 and 20:00 on 2 May, so none has come due by the last start. A
    // fresh manager holds no identifier from the one before, so it adds a reminder and replaces
    // none.
    EXPECT_EQ(store_->Pending(), 3);
}

// A platform that answers Unavailable for every identifier. It counts the calls to Send, so a test
// can show that the manager never got as far as sending.
class CannotTell : public engine::LocalNotifications {
public:
    void RegisterChannel(const engine::NotificationChannel&) override {}
    int32_t Send(const engine::LocalNotification&, const std::string&) override { return ++sent; }
    engine::NotificationStatus Status(int32_t) override {
        return engine::NotificationStatus::Unavailable;
    }
    void Update(int32_t, const engine::LocalNotification&, const std::string&) override {}
    void Cancel(int32_t) override {}
    int32_t sent = 0;
};

TEST_F(NotificationManagerTest, APlatformThatCannotTellGetsNoReminders) {
    CannotTell platform;
    // Takes the place of the store installed by SetUp, and must do so before Launch, because Start
    // already tries to schedule.
    engine::SetLocalNotifications(&platform);
    NotificationManager& m = Launch();
    m.SendNotiLuckyWheel();
    EXPECT_EQ(platform.sent, 0);
}

}  // namespace
}  // namespace brakko::test
