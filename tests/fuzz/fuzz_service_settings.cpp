// Service settings: the data folder's services.json over the shipped one, read field by field.
#include "engine/services/service_settings.h"
#include "tests/fuzz/fuzz_support.h"

#ifndef BRAKKO_CONTENT_DIR
#error "BRAKKO_CONTENT_DIR must name the content folder"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    fuzz::WriteFile(fuzz::ScratchDir() / "services.json", fuzz::Text(bytes, size));
    const engine::ServiceSettings s =
        engine::LoadServiceSettings(BRAKKO_CONTENT_DIR, fuzz::ScratchDir().string());
    // Whatever was read stays inside the ranges the services rely on.
    if (!(s.ads.fillRate >= 0.0f && s.ads.fillRate <= 1.0f) ||
        s.remoteConfig.maxDocumentBytes == 0 || s.crash.keptLogLines < 1) {
        __builtin_trap();
    }
    return 0;
}
