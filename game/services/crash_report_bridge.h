// CrashReportBridge: the Logger's crash-report sink over the engine's crash reporter. Log lines
// reach the reporter as a log sink already, so only errors and custom keys pass through here.
#pragma once

#include "game/common/logger.h"

namespace engine {
class CrashReporter;
}

namespace brakko {

class CrashReportBridge final : public CrashReportSink {
public:
    // `reporter` is not owned and must outlive the bridge's installation.
    explicit CrashReportBridge(engine::CrashReporter& reporter) : reporter_(reporter) {}

    // The line came through the engine log, which the reporter keeps.
    void AddLog(std::string_view /*message*/) override {}
    void RecordError(std::string_view error) override;
    void SetCustomKey(std::string_view key, std::string_view value) override;

private:
    engine::CrashReporter& reporter_;
};

}  // namespace brakko
