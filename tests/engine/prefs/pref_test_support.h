// Test support for the preference store: a scratch folder of the test's own and a log recorder.
#pragma once

#include "tests/support/scratch_dir.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace prefs_test {

// Keeps errors only, so tests can count them without being upset by messages of lower levels. The
// text is copied, because a string_view may point to memory that is gone after the call.
struct LogRecorder : engine::LogSink {
    std::vector<std::string> errors;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        if (level == engine::LogLevel::Error) {
            errors.emplace_back(message);
        }
    }
};

// Each test gets BRAKKO_TEST_SCRATCH/<suite>.<name>, emptied first; logs are recorded, not printed.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testsupport::FreshScratchDir();
        engine::SetStderrLogEnabled(false);
        engine::AddLogSink(&log_);
    }
    // The recorder is a member of the test object, so it must leave the global sink list before
    // the object is destroyed. Derived fixtures that override this call it last.
    void TearDown() override {
        engine::RemoveLogSink(&log_);
        engine::SetStderrLogEnabled(true);
    }

    std::string Path(const std::string& file = "prefs.db") const { return (dir_ / file).string(); }

    // Names of the files in the scratch folder that start with 'prefix'.
    std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // rfind from position 0 can match only at the start of the name.
            if (name.rfind(prefix, 0) == 0) {
                names.push_back(name);
            }
        }
        // directory_iterator gives names in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Both texts must occur in the same error. With b left empty, a alone decides, since an empty
    // text is found in any line.
    bool LogMentions(const std::string& a, const std::string& b = {}) const {
        for (const std::string& line : log_.errors) {
            if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path dir_;
    LogRecorder log_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace prefs_test
