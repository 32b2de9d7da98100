/*
 * Answers reads from the activated values first and the defaults below them, while fetched values
 * wait in a third map until Activate. Fetch either queues an immediate answer or starts a worker
 * thread; Tick delivers the answers, joins a finished worker, then parses and records its
 * document. Activated and fetched values are restored at construction, but the typed reads give
 * their fallbacks until SetDefaults has run. The working order is SetDefaults, Fetch, Tick once a
 * frame, then Activate from the callback or later.
 */
#include "engine/services/remote_config.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/pref_store.h"
#include "engine/services/remote_fetch.h"
#include "engine/core/url_redaction.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <thread>

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kActivatedKey = "CONFIG_CACHED";
constexpr const char* kFetchedKey = "CONFIG_FETCHED";

// Wall-clock time, because the value is stored and compared again in a later run, where a steady
// clock would mean nothing.
int64_t NowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A JSON object's members as values; nested objects and lists are kept as their JSON text.
// Nulls name no value and are skipped.
using Values = std::map<std::string, RemoteValue, std::less<>>;

void ToValues(const json& object, Values& out) {
    out.clear();
    for (const auto& [key, v] : object.items()) {
        if (v.is_boolean()) {
            out.emplace(key, v.get<bool>());
        } else if (v.is_number_integer() &&
                   !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX))) {
            // Unsigned numbers above INT64_MAX do not fit here and go on to the double branch:
            // 9223372036854775808 is kept as about 9.22e18.
            out.emplace(key, v.get<int64_t>());
        } else if (v.is_number()) {
            out.emplace(key, v.get<double>());
        } else if (v.is_string()) {
            out.emplace(key, v.get<std::string>());
        } else if (!v.is_null()) {
            out.emplace(key, v.dump());
        }
    }
}

// A value that came from a nested list or object is written as a JSON string, so the text [1,2]
// reads back from the store unchanged.
json ToJson(const Values& values) {
    json object = json::object();
    for (const auto& entry : values) {
        const std::string& key = entry.first;  // a structured binding cannot be captured
        std::visit([&](const auto& x) { object[key] = x; }, entry.second);
    }
    return object;
}

// Index 3 has to be the string alternative of RemoteValue; if that order changes, std::get throws.
std::string Quoted(const RemoteValue& v) {
    return v.index() == 3 ? "\"" + std::get<std::string>(v) + "\"" : RemoteAsString(v);
}

}  // namespace

const char* FetchStatusName(FetchStatus status) {
    // Indexed by the enum's value, so the names must follow its order.
    static const char* const names[] = {"success", "failure", "throttled", "pending"};
    return names[static_cast<size_t>(status)];
}

// The thread holds a plain pointer to this, so it may be freed only after the join. `done` is
// stored with release and read with acquire, which makes `outcome` visible to Tick.
struct RemoteConfigService::Worker {
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    FetchOutcome outcome;  // written by the thread before `done`
    std::thread thread;
};

RemoteConfigService::RemoteConfigService(PrefStore* store, const ServiceSettings& settings)
    : store_(store),
      settings_(settings.remoteConfig),
      contentRoot_(settings.contentRoot),
      dataFolder_(settings.dataFolder) {
    LoadStored();
}

// The join is required: destroying a joinable std::thread terminates the program, and the worker
// still writes to its Worker. Callbacks not yet delivered are dropped.
RemoteConfigService::~RemoteConfigService() {
    if (worker_) {
        worker_->cancel = true;
        worker_->thread.join();
    }
}

void RemoteConfigService::LoadStored() {
    if (store_ == nullptr) {
        return;
    }
    const std::string activated = store_->GetString(kActivatedKey);
    if (!activated.empty()) {
        // Bad text gives a discarded value, not an exception; is_object rejects it along with
        // valid JSON of another kind.
        const json doc = json::parse(activated, nullptr, false);
        if (doc.is_object()) {
            ToValues(doc, active_);
        } else {
            EngineLogError(
                "preference 'CONFIG_CACHED' is not a JSON object; remote configuration "
                "starts from the defaults");
        }
    }
    const std::string fetched = store_->GetString(kFetchedKey);
    if (!fetched.empty()) {
        const json doc = json::parse(fetched, nullptr, false);
        // A missing member reads as null and fails its type test. On refusal fetchTimeUnix_ stays
        // 0, which keeps the next Fetch from being throttled.
        if (doc.is_object() && doc.value("time", json()).is_number_integer() &&
            doc.value("values", json()).is_object()) {
            fetchTimeUnix_ = doc["time"].get<int64_t>();
            ToValues(doc["values"], fetched_);
            // A damaged flag counts as activated: the values are not offered a second time.
            const json& activatedFlag = doc.value("activated", json(true));
            if (!activatedFlag.is_boolean()) {
                EngineLogError(
                    "preference 'CONFIG_FETCHED': \"activated\" is not true or false; "
                    "taking the fetched values as activated");
            }
            // Only an explicit false offers the values again, as when a run ended between fetch
            // and activation.
            fetchedNew_ = activatedFlag.is_boolean() && !activatedFlag.get<bool>();
        } else {
            EngineLogError(
                "preference 'CONFIG_FETCHED' is not a fetch record; the next fetch "
                "goes to the network");
        }
    }
}

void RemoteConfigService::Store(const char* key, const std::string& text) {
    if (store_ == nullptr) {
        return;
    }
    // A fetch completes inside a frame: where the store is the game's, its write-behind queue
    // commits it off the frame thread. A failure is logged by the store either way.
    if (PlayerPrefs::Installed() == store_) {
        (void)PlayerPrefs::SetString(key, text);
    } else {
        (void)store_->SetString(key, text);
    }
}

// A key listed twice takes its last value. Activated values are left as they are and still win
// over the new defaults.
void RemoteConfigService::SetDefaults(std::vector<std::pair<std::string, RemoteValue>> defaults) {
    defaults_.clear();
    for (auto& [key, value] : defaults) {
        defaults_.insert_or_assign(std::move(key), std::move(value));
    }
    ready_ = true;
    ++valuesVersion_;
}

void RemoteConfigService::Fetch(double cacheExpirationSeconds, FetchCallback done) {
    FetchResult result;
    result.fetchTimeUnix = fetchTimeUnix_;
    // A worker that has finished counts as under way until Tick collects it.
    if (worker_) {
        result.status = FetchStatus::Pending;
        answers_.emplace_back(std::move(result), std::move(done));
        return;
    }
    const int64_t now = NowUnix();
    const double until = static_cast<double>(fetchTimeUnix_) + cacheExpirationSeconds;
    // With a fetch at 1000 and an expiration of 3600, `until` is 4600: 4599 is throttled, 4600
    // goes to the network. A fetch time of 0 means there is nothing to reuse, so it passes
    // whatever the expiration.
    if (fetchTimeUnix_ > 0 && static_cast<double>(now) < until) {
        lastStatus_ = FetchStatus::Throttled;
        result.status = FetchStatus::Throttled;
        result.throttledUntilUnix = static_cast<int64_t>(until);
        answers_.emplace_back(std::move(result), std::move(done));
        return;
    }
    lastStatus_ = FetchStatus::Pending;
    workerDone_ = std::move(done);
    worker_ = std::make_unique<Worker>();
    FetchSource source{settings_.url, contentRoot_, dataFolder_, settings_.fetchTimeoutSeconds,
                       settings_.maxDocumentBytes};
    // The lambda gets the Worker and its own FetchSource, not `this`, so the service's members
    // need no lock.
    Worker* w = worker_.get();
    w->thread = std::thread([w, source = std::move(source)] {
        w->outcome = FetchDocument(source, w->cancel);
        // Has to be the thread's last step, since Tick may take the outcome as soon as it sees the
        // flag.
        w->done.store(true, std::memory_order_release);
    });
}

void RemoteConfigService::Finish(const FetchResult& result, const FetchCallback& done) {
    if (done) {
        done(result);
    }
}

void RemoteConfigService::Tick() {
    if (!answers_.empty()) {
        // A callback may fetch again; its answer waits for the next Tick.
        std::vector<std::pair<FetchResult, FetchCallback>> answers;
        answers.swap(answers_);
        for (const auto& [result, done] : answers) {
            Finish(result, done);
        }
    }
    if (!worker_ || !worker_->done.load(std::memory_order_acquire)) {
        return;
    }
    worker_->thread.join();
    const FetchOutcome outcome = std::move(worker_->outcome);
    // Worker and callback are cleared before the callback runs, so it can start another Fetch
    // without being answered Pending.
    worker_.reset();
    FetchCallback done = std::move(workerDone_);
    // A moved-from std::function has unspecified content, so it is emptied explicitly.
    workerDone_ = nullptr;

    FetchResult result;
    json doc;
    if (outcome.ok) {
        doc = json::parse(outcome.body, nullptr, false);
    }
    if (!outcome.ok) {
        result.message = outcome.error;
    } else if (doc.is_discarded()) {
        result.message = "the document is not JSON";
    } else if (!doc.is_object()) {
        result.message = "the document is not a JSON object of keys and values";
    }
    if (!result.message.empty()) {
        EngineLogError("remote configuration fetch from '" + RedactUrl(settings_.url) +
                       "' failed: " + result.message + "; the values in force stay");
        // The fetched values, their flag and the fetch time are left alone: an earlier fetch can
        // still be activated, and the failure itself does not throttle a retry.
        lastStatus_ = FetchStatus::Failure;
        result.status = FetchStatus::Failure;
        result.fetchTimeUnix = fetchTimeUnix_;
        Finish(result, done);
        return;
    }
    // Replaces the previous fetch even if it was never activated. State and record are complete
    // before the callback runs, so it may call Activate directly.
    ToValues(doc, fetched_);
    fetchedNew_ = true;
    fetchTimeUnix_ = NowUnix();
    Store(
        kFetchedKey,
        json{{"time", fetchTimeUnix_}, {"values", ToJson(fetched_)}, {"activated", false}}.dump());
    lastStatus_ = FetchStatus::Success;
    result.status = FetchStatus::Success;
    result.fetchTimeUnix = fetchTimeUnix_;
    Finish(result, done);
}

bool RemoteConfigService::Activate() {
    if (!fetchedNew_) {
        return false;
    }
    // Keys the document no longer has go back to their defaults, as with the vendors' SDKs.
    Values next;
    for (const auto& [key, value] : fetched_) {
        const auto def = defaults_.find(key);
        // A key without a default has no type to be held to and is accepted as it is.
        if (def != defaults_.end() && !RemoteConvertsLike(value, def->second)) {
            const auto old = active_.find(key);
            const RemoteValue& kept = old != active_.end() ? old->second : def->second;
            EngineLogError("remote configuration key '" + key + "': " + Quoted(value) + " (" +
                           RemoteValueTypeName(value) + ") does not read as " +
                           RemoteValueTypeName(def->second) + "; keeping " + Quoted(kept));
            // Take a default of 10 and a fetched value that does not read as a number: if 5 was
            // active it is carried over, otherwise the key is left out and Find falls through to
            // 10.
            if (old != active_.end()) {
                next.emplace(key, old->second);
            }
            continue;
        }
        next.emplace(key, value);
    }
    // Replaced only now, because the loop still needed the old values.
    active_ = std::move(next);
    fetchedNew_ = false;
    ++valuesVersion_;
    Store(kActivatedKey, ToJson(active_).dump());
    // The time is kept, so the cache expiration still counts from the fetch and not from the
    // activation.
    Store(kFetchedKey,
          json{{"time", fetchTimeUnix_}, {"values", ToJson(fetched_)}, {"activated", true}}.dump());
    return true;
}

// The pointer leads into one of the maps and holds only until SetDefaults or Activate replaces
// their contents.
const RemoteValue* RemoteConfigService::Find(std::string_view key) const {
    if (const auto it = active_.find(key); it != active_.end()) {
        return &it->second;
    }
    if (const auto it = defaults_.find(key); it != defaults_.end()) {
        return &it->second;
    }
    return nullptr;
}

// Ignores ready_, unlike the typed reads, so restored values are known even before SetDefaults.
bool RemoteConfigService::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// An active value that does not convert gives the caller's fallback, not the default set for the
// key.
bool RemoteConfigService::GetBool(std::string_view key, bool fallback) const {
    const RemoteValue* v = ready_ ? Find(key) : nullptr;
    return v != nullptr ? RemoteAsBool(*v).value_or(fallback) : fallback;
}

int32_t RemoteConfigService::GetInt(std::string_view key, int32_t fallback) const {
    const RemoteValue* v = ready_ ? Find(key) : nullptr;
    return v != nullptr ? RemoteAsInt(*v).value_or(fallback) : fallback;
}

double RemoteConfigService::GetFloat(std::string_view key, double fallback) const {
    const RemoteValue* v = ready_ ? Find(key) : nullptr;
    return v != nullptr ? RemoteAsFloat(*v).value_or(fallback) : fallback;
}

// There is no failed conversion to cover here, so the fallback serves only an unknown key or a
// service that is not ready. A nested list comes back as its JSON text.
std::string RemoteConfigService::GetString(std::string_view key, std::string_view fallback) const {
    const RemoteValue* v = ready_ ? Find(key) : nullptr;
    return v != nullptr ? RemoteAsString(*v) : std::string(fallback);
}

}  // namespace engine
