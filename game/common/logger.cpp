#include "game/common/logger.h"

#include "engine/core/log.h"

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

void Logger::SetCrashReportSink(CrashReportSink* sink) {
    Sink() = sink;
}

}  // namespace brakko
