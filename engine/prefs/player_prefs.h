// PlayerPrefs: the process-wide front of the preference store, for code that saves from anywhere.
// It forwards to the PrefStore given to Install (not owned; uninstall before destroying it).
// With a write-behind queue installed too, writes go through the queue (off the frame thread,
// in order) and reads see the queued values first. With no store installed, reads give their
// defaults and the first write is logged as an error. Main thread only.
#pragma once

#include "engine/prefs/pref_store.h"
#include "engine/prefs/pref_write_behind.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // nullptr uninstalls.
    static void Install(PrefStore* store);
    static PrefStore* Installed();
    // A running queue in front of the installed store (nullptr removes it; not owned).
    static void InstallWriteBehind(PrefWriteBehind* queue);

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
