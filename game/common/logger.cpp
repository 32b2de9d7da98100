/*
 * Passes messages and errors to the engine log and then to the crash-report sink, if one is set.
 * Custom keys go to the sink or, without one, to the engine log, but not to both.
 */
#include "game/common/logger.h"

#include "engine/core/log.h"

#include <string>

namespace brakko {
namespace {

CrashReportSink*& Sink() {
    static CrashReportSink* sink = nullptr;
    return sink;
}

}  // namespace

void Logger::Log(std::string_view message) {
    engine::LogInfo(message);
    if (Sink() != nullptr) {
        Sink()->AddLog(message);
    }
}

void Logger::LogError(std::string_view error) {
    engine::LogError(error);
    if (Sink() != nullptr) {
        Sink()->RecordError(error);
    }
}

void Logger::SetCustomKey(std::string_view key, std::string_view value) {
    if (Sink() != nullptr) {
        Sink()->SetCustomKey(key, value);
    } else {
        engine::LogInfo(std::string("crash key ") + std::string(key) + " = " + std::string(value));
    }
}

void Logger::SetCrashReportSink(CrashReportSink* sink) {
    Sink() = sink;
}

}  // namespace brakko
