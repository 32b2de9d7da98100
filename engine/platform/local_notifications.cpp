/*
 * Keeps a list of reminders in memory, mirrors it to a JSON file when a path is given, and hands
 * due ones to a delivery function. The constructor loads the file; Send, Update and Cancel change
 * the list and save it; Poll compares fire times with the injected clock and marks what was shown.
 * Delivered entries stay in the list until Cancel removes them, so their status can still be
 * asked.
 */
#include "engine/platform/local_notifications.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

LocalNotifications* g_backend = nullptr;

constexpr int64_t kRetrySeconds = 60;

}  // namespace

// Breaks the current time into local calendar fields, then reads those fields back as UTC. At
// 09:00 in a UTC+2 zone the result is 7200 more than the Unix time, so it compares only with fire
// times built the same way.
int64_t LocalClockSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return int64_t(timegm(&local));
}

void SetLocalNotifications(LocalNotifications* backend) {
    g_backend = backend;
}

LocalNotifications* CurrentLocalNotifications() {
    return g_backend;
}

// Poll calls the clock without testing it, so it must not be empty; an empty delivery function is
// allowed and counts as success.
StoredNotifications::StoredNotifications(std::string path, Deliver deliver, Clock clock)
    : path_(std::move(path)), deliver_(std::move(deliver)), clock_(std::move(clock)) {
    Load();
}

// Registering an id again replaces the earlier channel in place. Channels are not part of the
// saved file, so they have to be registered again in each run.
void StoredNotifications::RegisterChannel(const NotificationChannel& channel) {
    auto same = [&](const NotificationChannel& c) { return c.id == channel.id; };
    auto found = std::find_if(channels_.begin(), channels_.end(), same);
    if (found != channels_.end()) {
        *found = channel;
    } else {
        channels_.push_back(channel);
    }
}

// The pointer leads into entries_, so it must not be kept across a Send or Cancel, which may move
// the elements.
StoredNotifications::Entry* StoredNotifications::Find(int32_t id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

int32_t StoredNotifications::Send(const LocalNotification& notification,
                                  const std::string& channel) {
    // A stored nextId of 0 or below can reach this point; using it would hand out an identifier
    // that callers read as a failure.
    if (nextId_ <= 0) {
        LogError("notifications: no identifiers left; the reminder is not kept");
        return 0;
    }
    Entry e;
    e.id = nextId_++;
    e.channel = channel;
    e.notification = notification;
    entries_.push_back(e);
    Save();
    return e.id;
}

NotificationStatus StoredNotifications::Status(int32_t id) {
    const Entry* e = Find(id);
    if (e == nullptr) {
        return NotificationStatus::Unknown;
    }
    return e->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void StoredNotifications::Update(int32_t id, const LocalNotification& notification,
                                 const std::string& channel) {
    Entry* e = Find(id);
    // A delivered reminder cannot be armed again through Update; that takes a new Send.
    if (e == nullptr || e->delivered) {
        LogWarning("notifications: reminder " + std::to_string(id) +
                   " is not scheduled; nothing updated");
        return;
    }
    e->notification = notification;
    e->channel = channel;
    Save();
}

void StoredNotifications::Cancel(int32_t id) {
    const auto before = entries_.size();
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    if (entries_.size() != before) {
        Save();
    }
}

int StoredNotifications::Pending() const {
    return int(std::count_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return !e.delivered; }));
}

// Goes through the reminders in the order they were sent, not by fire time. The delivery function
// runs while entries_ is being iterated, so it must not call Send or Cancel on this object.
void StoredNotifications::Poll() {
    const int64_t now = clock_();
    if (now < retryAt_) {
        return;
    }
    bool changed = false;
    for (Entry& e : entries_) {
        if (e.delivered || e.notification.fireTime > now) {
            continue;
        }
        if (deliver_ && !deliver_(e)) {
            // One failure ends the pass and holds back every reminder, not just this one: failing
            // at 1000 makes polls return early until 1060. Those delivered earlier in the pass are
            // still saved below.
            retryAt_ = now + kRetrySeconds;
            break;
        }
        e.delivered = true;
        changed = true;
    }
    if (changed) {
        Save();
    }
}

void StoredNotifications::Load() {
    if (path_.empty()) {
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return;  // nothing stored yet
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        // Entries are gathered in a local list and moved into the members only after the whole
        // document has been read, so an error halfway leaves the object empty with nextId_ at 1.
        std::vector<Entry> entries;
        for (const nlohmann::json& j : doc.at("reminders")) {
            Entry e;
            e.id = j.at("id").get<int32_t>();
            e.channel = j.at("channel").get<std::string>();
            e.notification.title = j.at("title").get<std::string>();
            e.notification.text = j.at("text").get<std::string>();
            // The icons may be absent and then read as empty; the other fields go through at(),
            // which throws when one is missing.
            e.notification.smallIcon = j.value("smallIcon", std::string());
            e.notification.largeIcon = j.value("largeIcon", std::string());
            e.notification.fireTime = j.at("fireTime").get<int64_t>();
            e.delivered = j.at("delivered").get<bool>();
            if (e.id <= 0) {
                throw std::runtime_error("identifier " + std::to_string(e.id) + " is not above 0");
            }
            entries.push_back(e);
        }
        int32_t next = doc.at("nextId").get<int32_t>();
        for (const Entry& e : entries) {
            // Keeps new identifiers above all stored ones: with ids 4 and 9 and a stored nextId of
            // 5, the next one is 10.
            next = std::max(next, e.id + 1);
        }
        entries_ = std::move(entries);
        nextId_ = next;
    } catch (const std::exception& error) {
        LogError("notifications: '" + path_ + "' is unreadable (" + error.what() +
                 "); set aside as .bad, starting with no reminders");
        // The error code overload keeps a failed rename from throwing out of the constructor.
        std::error_code ec;
        std::filesystem::rename(path_, path_ + ".bad", ec);
    }
}

void StoredNotifications::Save() const {
    if (path_.empty()) {
        return;
    }
    nlohmann::json reminders = nlohmann::json::array();
    for (const Entry& e : entries_) {
        reminders.push_back({{"id", e.id},
                             {"channel", e.channel},
                             {"title", e.notification.title},
                             {"text", e.notification.text},
                             {"smallIcon", e.notification.smallIcon},
                             {"largeIcon", e.notification.largeIcon},
                             {"fireTime", e.notification.fireTime},
                             {"delivered", e.delivered}});
    }
    const nlohmann::json doc = {{"nextId", nextId_}, {"reminders", reminders}};
    // Written aside and renamed, so a crash never leaves half a file.
    const std::string part = path_ + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename below. When the
        // write fails, the return leaves the previous file in place.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << doc.dump(2);
        if (!out) {
            LogError("notifications: could not write '" + part +
                     "'; the reminders are kept "
                     "in memory only");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path_, ec);
    if (ec) {
        LogError("notifications: could not replace '" + path_ + "': " + ec.message());
    }
}

StoredNotifications::Deliver RecordOnlyDelivery() {
    return [](const StoredNotifications::Entry&) { return true; };
}

}  // namespace engine
