// PlayerPrefs: the process-wide front of the preference store, for code that saves from anywhere.
// It forwards to the PrefStore given to Install (not owned; uninstall before destroying it).
// With none installed, reads give their defaults and the first write is logged as an error.
// Main thread only.
#pragma once

#include "engine/prefs/pref_store.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // nullptr uninstalls.
    static void Install(PrefStore* store);
    static PrefStore* Installed();

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);

    static PrefStatus SetInt(std::string_view key, int32_t value);
    static PrefStatus SetFloat(std::string_view key, float value);
    static PrefStatus SetString(std::string_view key, std::string_view value);
    static PrefStatus DeleteKey(std::string_view key);
    static PrefStatus DeleteAll();
    // PrefStore::KeepAside; empty with no store installed.
    static std::string KeepAside(std::string_view key, std::string_view text);
};

}  // namespace engine
