/*
 * Sends messages through the global log into a recording sink, checking which ones arrive and in
 * what order.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingSink : engine::LogSink {
    std::vector<std::string> lines;
    void Write(engine::LogLevel level, engine::LogSource, std::string_view message) override {
        // The view is copied into a string, as its text may not outlive the call.
        lines.push_back(std::string(engine::LogLevelName(level)) + ":" + std::string(message));
    }
};

TEST(Log, SinksReceiveEveryLevelAndEngineChatterCanBeSwitchedOff) {
    engine::SetStderrLogEnabled(false);
    RecordingSink sink;
    engine::AddLogSink(&sink);
    engine::LogInfo("a");
    engine::LogWarning("b");
    engine::EngineLogError("c");
    // From here engine warnings are dropped, while engine errors and the game's own messages still
    // pass.
    engine::SetEngineLogEnabled(false);
    engine::EngineLogWarning("hidden");
    engine::EngineLogError("e");
    engine::LogError("d");
    engine::SetEngineLogEnabled(true);
    engine::RemoveLogSink(&sink);
    engine::LogInfo("after removal");
    EXPECT_EQ(sink.lines, (std::vector<std::string>{"info:a", "warning:b", "error:c", "error:e", "error:d"}));
    engine::SetStderrLogEnabled(true);
}

}  // namespace
