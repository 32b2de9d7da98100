#include "engine/prefs/player_prefs.h"

#include "engine/core/log.h"

namespace engine {
namespace {

PrefStore* g_store = nullptr;
bool g_missingLogged = false;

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
    g_missingLogged = false;
}

PrefStore* PlayerPrefs::Installed() {
    return g_store;
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return g_store != nullptr ? g_store->GetInt(key, defaultValue) : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return g_store != nullptr ? g_store->GetFloat(key, defaultValue) : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return g_store != nullptr ? g_store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return g_store != nullptr && g_store->HasKey(key);
}

PrefStatus PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    return g_store != nullptr ? g_store->SetInt(key, value) : Missing("SetInt", key);
}

PrefStatus PlayerPrefs::SetFloat(std::string_view key, float value) {
    return g_store != nullptr ? g_store->SetFloat(key, value) : Missing("SetFloat", key);
}

PrefStatus PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return g_store != nullptr ? g_store->SetString(key, value) : Missing("SetString", key);
}

PrefStatus PlayerPrefs::DeleteKey(std::string_view key) {
    return g_store != nullptr ? g_store->DeleteKey(key) : Missing("DeleteKey", key);
}

std::string PlayerPrefs::KeepAside(std::string_view key, std::string_view text) {
    return g_store != nullptr ? g_store->KeepAside(key, text) : std::string();
}

PrefStatus PlayerPrefs::DeleteAll() {
    return g_store != nullptr ? g_store->DeleteAll() : Missing("DeleteAll", "*");
}

}  // namespace engine
