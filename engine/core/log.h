// Log: one front end for every message of the engine and the game.
// Messages go to every registered sink. The engine's own info and warnings (LogSource::Engine)
// can be switched off; engine errors (bad data, files set aside) and game messages always pass,
// so nothing that loses or replaces saved data goes unreported. Main thread only.
#pragma once

#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };
enum class LogSource { Engine, Game };

const char* LogLevelName(LogLevel level);

// A receiver of log lines. The crash reporter and the log file are sinks.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, LogSource source, std::string_view message) = 0;
};

// Sinks are not owned; a sink must be removed before it is destroyed.
void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

// The standard-error sink is on by default; tests and benchmarks may silence it.
void SetStderrLogEnabled(bool enabled);
// Switches the engine's own info and warnings off (the game does this at start-up).
void SetEngineLogEnabled(bool enabled);
bool IsEngineLogEnabled();

void Log(LogLevel level, LogSource source, std::string_view message);

inline void LogInfo(std::string_view message) {
    Log(LogLevel::Info, LogSource::Game, message);
}
inline void LogWarning(std::string_view message) {
    Log(LogLevel::Warning, LogSource::Game, message);
}
inline void LogError(std::string_view message) {
    Log(LogLevel::Error, LogSource::Game, message);
}

inline void EngineLogInfo(std::string_view message) {
    Log(LogLevel::Info, LogSource::Engine, message);
}
inline void EngineLogWarning(std::string_view message) {
    Log(LogLevel::Warning, LogSource::Engine, message);
}
inline void EngineLogError(std::string_view message) {
    Log(LogLevel::Error, LogSource::Engine, message);
}

}  // namespace engine
