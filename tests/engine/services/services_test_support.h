// Test support for the service backends: a scratch folder per test (used as the data folder),
// log lines recorded instead of printed, and file helpers.
#pragma once

#include "tests/support/scratch_dir.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace services_test {

struct LogRecorder : engine::LogSink {
    std::vector<std::string> lines;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(message));
    }
};

class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::FreshScratchDir();
        engine::SetStderrLogEnabled(false);
        engine::AddLogSink(&log_);
    }
    void TearDown() override {
        engine::RemoveLogSink(&log_);
        engine::SetStderrLogEnabled(true);
    }

    std::string Dir() const { return dir_.string(); }
    std::string Path(const std::string& file) const { return (dir_ / file).string(); }

    // How many recorded lines contain every one of the fragments.
    int LogCount(std::initializer_list<std::string> fragments) const {
        int n = 0;
        for (const std::string& line : log_.lines) {
            bool all = true;
            for (const std::string& f : fragments) {
                all = all && line.find(f) != std::string::npos;
            }
            n += all;
        }
        return n;
    }

    std::filesystem::path dir_;
    LogRecorder log_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace services_test
