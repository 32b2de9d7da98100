// Logger: messages meant for the crash reporter's log. They always reach the engine log as game
// messages, and also the crash-report sink once one is plugged in (the crash reporter service).
// DebugCustom: development prints that are compiled to nothing. Main thread only.
#pragma once

#include <string_view>

namespace brakko {

// Receiver of Logger's lines; the crash reporter implements it.
class CrashReportSink {
public:
    virtual ~CrashReportSink() = default;
    // Adds a line to the report's log.
    virtual void AddLog(std::string_view message) = 0;
    // Records a caught error (the text of an exception) as a non-fatal report.
    virtual void RecordError(std::string_view error) = 0;
    // Sets a custom key that goes with every later report.
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
};

class Logger {
public:
    static void Log(std::string_view message);
    static void LogError(std::string_view error);
    // The crash reporter's custom key (e.g. "level"); logged when no reporter is plugged in.
    static void SetCustomKey(std::string_view key, std::string_view value);
    // Not owned; pass null before the sink is destroyed.
    static void SetCrashReportSink(CrashReportSink* sink);
};

class DebugCustom {
public:
    template <typename... Args>
    static void Log(const Args&...) {}
    template <typename... Args>
    static void LogError(const Args&...) {}
    template <typename... Args>
    static void LogColor(const Args&...) {}
};

}  // namespace brakko
