// LogCapture: records the game's log lines as "level:message" while it lives and silences
// standard error, so tests can check the exact warnings.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace brakko::test {

class LogCapture : public engine::LogSink {
public:
    LogCapture() {
        engine::SetStderrLogEnabled(false);
        engine::AddLogSink(this);
    }
    ~LogCapture() override {
        engine::RemoveLogSink(this);
        engine::SetStderrLogEnabled(true);
    }
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        lines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(message));
    }

    std::vector<std::string> lines;
};

}  // namespace brakko::test
