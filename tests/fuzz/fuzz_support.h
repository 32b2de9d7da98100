// Shared by the fuzz targets: a scratch folder of the process's own (under $TMPDIR), quiet logs,
// and the bytes of an input as text.
#pragma once

#include "engine/core/log.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz {

// Created once per process; removed by the operating system's tmp cleaning, not by the run
// (libFuzzer may end the process at any point).
inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path d = std::filesystem::path(tmp != nullptr ? tmp : "/tmp") /
                                  ("brakko-fuzz-" + std::to_string(getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void QuietLogs() {
    engine::SetStderrLogEnabled(false);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
