/*
 * Gives the install a lasting random identifier: a well-formed one in the preference store is
 * returned as it is, otherwise a new one is made, stored and returned.
 */
#include "engine/services/install_id.h"

#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace engine {
namespace {

constexpr const char* kKey = "install_id";

bool LooksLikeUuid(const std::string& id) {
    if (id.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        // The 8-4-4-4-12 grouping puts dashes at these indices. Only lowercase hex passes, which
        // is what NewUuid prints.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string NewUuid() {
    // The system source (getrandom or /dev/urandom), not the seeded game generator.
    std::random_device device;
    uint8_t bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t word = device();
        for (size_t b = 0; b < 4; ++b) {
            // Takes the low byte first: 0x04030201 gives 01, 02, 03, 04.
            bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
        }
    }
    // Fixed bits replace random ones here: 0xb7 becomes 0x47 and, below, 0xe5 becomes 0xa5.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 dashes and the NUL.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace

std::string InstallId(PrefStore& store) {
    std::string id = store.GetString(kKey);
    if (LooksLikeUuid(id)) {
        return id;
    }
    // An empty value is replaced without a log line.
    if (!id.empty()) {
        EngineLogError("preference 'install_id' is not an install id; making a new one");
    }
    id = NewUuid();
    // A failed store is logged only, so the caller still gets a usable id.
    if (store.SetString(kKey, id) != PrefStatus::Ok) {
        EngineLogError("the install id could not be stored; it holds for this run only");
    }
    return id;
}

}  // namespace engine
