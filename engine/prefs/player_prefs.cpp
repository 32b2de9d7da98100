/*
 * Routes preference calls to the installed store, with an optional write-behind queue in front.
 * Reads ask the queue for a pending write of the key and turn to the store only when there is
 * none. Writes go to the queue while it is running, otherwise straight to the store. Both pointers
 * are shared by all callers and can be replaced separately.
 */
#include "engine/prefs/player_prefs.h"

#include "engine/core/log.h"

namespace engine {
namespace {

PrefStore* g_store = nullptr;
PrefWriteBehind* g_queue = nullptr;
bool g_missingLogged = false;

// The queued write of `key`, when a queue is installed and holds one.
PrefWriteBehind::PendingKind Pending(std::string_view key, double* number, std::string* text) {
    return g_queue != nullptr ? g_queue->Pending(key, number, text)
                              : PrefWriteBehind::PendingKind::None;
}

// Writes need a running queue, whereas Pending asks any installed one, so values still held by a
// queue that is not running stay visible to reads.
bool Queued() {
    return g_queue != nullptr && g_queue->running();
}

// One flag serves all keys and operations, so after the first failure the rest return NotOpen
// silently until Install resets it.
PrefStatus Missing(const char* what, std::string_view key) {
    if (!g_missingLogged) {
        g_missingLogged = true;
        EngineLogError(std::string("prefs: PlayerPrefs.") + what + " '" + std::string(key) +
                       "' with no store installed; not saved (logged once)");
    }
    return PrefStatus::NotOpen;
}

}  // namespace

void PlayerPrefs::Install(PrefStore* store) {
    g_store = store;
    // Reset even when uninstalling, so the first write after that is logged again.
    g_missingLogged = false;
}

PrefStore* PlayerPrefs::Installed() {
    return g_store;
}

void PlayerPrefs::InstallWriteBehind(PrefWriteBehind* queue) {
    g_queue = queue;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    using Kind = PrefWriteBehind::PendingKind;
    double number = 0.0;
    const Kind pending = Pending(key, &number, nullptr);
    if (pending != Kind::None) {
        // A pending write of another type, or a pending delete, gives the default without asking
        // the store, whose value is about to be replaced. With 5 stored and SetInt 3 queued the
        // result is 3; with SetString queued it is the default, not 5. A double holds every
        // int32_t exactly, so the cast loses nothing.
        return pending == Kind::Int ? int32_t(number) : defaultValue;
    }
    return g_store != nullptr ? g_store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    using Kind = PrefWriteBehind::PendingKind;
    double number = 0.0;
    const Kind pending = Pending(key, &number, nullptr);
    if (pending != Kind::None) {
        return pending == Kind::Float ? float(number) : defaultValue;
    }
    return g_store != nullptr ? g_store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    using Kind = PrefWriteBehind::PendingKind;
    double number = 0.0;
    std::string text;
    const Kind pending = Pending(key, &number, &text);
    if (pending != Kind::None) {
        // A queued empty string is still of kind Text and is returned as such, not replaced by the
        // default.
        return pending == Kind::Text ? text : std::string(defaultValue);
    }
    return g_store != nullptr ? g_store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    using Kind = PrefWriteBehind::PendingKind;
    double number = 0.0;
    const Kind pending = Pending(key, &number, nullptr);
    if (pending != Kind::None) {
        // A queued delete hides a key the store still holds, and a queued write of any type makes
        // a new key exist already.
        return pending != Kind::Deleted;
    }
    return g_store != nullptr && g_store->HasKey(key);
}

PrefStatus PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    if (Queued()) {
        return g_queue->SetInt(key, value);
    }
    return g_store != nullptr ? g_store->SetInt(key, value) : Missing("SetInt", key);
}

PrefStatus PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (Queued()) {
        return g_queue->SetFloat(key, value);
    }
    return g_store != nullptr ? g_store->SetFloat(key, value) : Missing("SetFloat", key);
}

PrefStatus PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (Queued()) {
        return g_queue->SetString(key, value);
    }
    return g_store != nullptr ? g_store->SetString(key, value) : Missing("SetString", key);
}

PrefStatus PlayerPrefs::DeleteKey(std::string_view key) {
    if (Queued()) {
        return g_queue->DeleteKey(key);
    }
    return g_store != nullptr ? g_store->DeleteKey(key) : Missing("DeleteKey", key);
}

std::string PlayerPrefs::KeepAside(std::string_view key, std::string_view text) {
    // Goes straight to the store, past the queue, and gives an empty string without logging when
    // there is none.
    return g_store != nullptr ? g_store->KeepAside(key, text) : std::string();
}

PrefStatus PlayerPrefs::DeleteAll() {
    if (g_queue != nullptr) {
        g_queue->Flush();  // everything queued lands first, so nothing outlives the wipe
    }
    // The wipe itself is not queued: it runs on the store directly, after the flush.
    return g_store != nullptr ? g_store->DeleteAll() : Missing("DeleteAll", "*");
}

}  // namespace engine
