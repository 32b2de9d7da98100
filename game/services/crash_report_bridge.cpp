#include "game/services/crash_report_bridge.h"

#include "engine/services/crash_reporter.h"

namespace brakko {

void CrashReportBridge::RecordError(std::string_view error) {
    (void)reporter_.RecordError(error);  // a crash log that cannot be written is not fatal
}

void CrashReportBridge::SetCustomKey(std::string_view key, std::string_view value) {
    reporter_.SetCustomKey(key, value);
}

}  // namespace brakko
