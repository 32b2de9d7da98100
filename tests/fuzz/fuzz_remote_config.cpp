// The remote configuration: the fetched answer (read from a file: URL, the same parse as an
// HTTP answer), and the fetch and cache records it leaves in the preference store. The first
// byte picks which; the rest is the bytes.
#include "engine/prefs/pref_store.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_settings.h"
#include "tests/fuzz/fuzz_support.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

std::vector<std::pair<std::string, engine::RemoteValue>> Defaults() {
    return {{"config_show_item_powerup", int64_t{3}},
            {"config_check_internet", false},
            {"min_value_revenue", 1.0},
            {"config_show_rate_game", int64_t{1000}}};
}

// Reads every default key as every type: a value of another type must give the fallback.
void ReadAll(const engine::RemoteConfigService& rc) {
    for (const auto& [key, value] : Defaults()) {
        (void)rc.GetBool(key, false);
        (void)rc.GetInt(key, 0);
        (void)rc.GetFloat(key, 0.0);
        (void)rc.GetString(key, "");
    }
}

struct Rig {
    engine::PrefStore store;
    engine::ServiceSettings settings;
    Rig() {
        fuzz::QuietLogs();
        std::filesystem::create_directories(fuzz::ScratchDir() / "content");
        (void)store.Open((fuzz::ScratchDir() / "prefs.db").string());
        settings.contentRoot = (fuzz::ScratchDir() / "content").string();
        settings.dataFolder = fuzz::ScratchDir().string();
        settings.remoteConfig.url = "file:answer.json";
        settings.remoteConfig.fetchTimeoutSeconds = 5.0f;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static Rig rig;
    if (size == 0) {
        return 0;
    }
    const std::string_view text = fuzz::Text(bytes + 1, size - 1);
    (void)rig.store.DeleteAll();
    switch (bytes[0] % 3) {
        case 0: {
            fuzz::WriteFile(fuzz::ScratchDir() / "content/answer.json", text);
            engine::RemoteConfigService rc(&rig.store, rig.settings);
            rc.SetDefaults(Defaults());
            bool done = false;
            rc.Fetch(0.0, [&](const engine::FetchResult&) { done = true; });
            while (!done) {
                rc.Tick();
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
            (void)rc.Activate();
            ReadAll(rc);
            break;
        }
        case 1:
        case 2: {
            (void)rig.store.SetString(bytes[0] % 3 == 1 ? "CONFIG_FETCHED" : "CONFIG_CACHED",
                                      text);
            engine::RemoteConfigService rc(&rig.store, rig.settings);
            rc.SetDefaults(Defaults());
            ReadAll(rc);
            (void)rc.Activate();
            ReadAll(rc);
            break;
        }
    }
    return 0;
}
