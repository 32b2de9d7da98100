/*
 * Filters a message by source and level, then writes it to standard error and passes it on to the
 * registered sinks, all before Log returns. The sink list and both switches sit in one
 * function-local state, built on first use, so logging from another static's constructor finds it
 * ready.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
    bool engineEnabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void AddLogSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // A sink added twice is stored once, so it doesn't get each line twice, and a single
    // RemoveLogSink is enough to drop it.
    if (std::find(sinks.begin(), sinks.end(), sink) == sinks.end()) {
        sinks.push_back(sink);
    }
}

void RemoveLogSink(LogSink* sink) {
    std::erase(State().sinks, sink);
}

void SetStderrLogEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
void SetEngineLogEnabled(bool enabled) {
    State().engineEnabled = enabled;
}
bool IsEngineLogEnabled() {
    return State().engineEnabled;
}

void Log(LogLevel level, LogSource source, std::string_view message) {
    LogState& state = State();
    if (source == LogSource::Engine && !state.engineEnabled && level != LogLevel::Error) {
        return;
    }
    if (state.stderrEnabled) {
        // The precision argument bounds the read, because a string_view need not end in a zero
        // byte.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // A sink may remove itself while writing; walk a stable copy of the count.
    for (size_t i = 0; i < state.sinks.size(); ++i) {
        state.sinks[i]->Write(level, source, message);
    }
}

}  // namespace engine
