// CrashReporter: keeps the last log lines and the game's custom keys ("level", …) and writes
// them, with the error, to the crash log of the data folder: on RecordError (a non-fatal error,
// the game goes on), and on a fatal end once InstallHandlers has run (an uncaught exception via
// std::terminate, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL). Everything a fatal report needs is
// kept in fixed buffers made at construction, so the signal path only calls open/write/close.
// A sink of the log; main thread only. One reporter may have handlers installed at a time.
#pragma once

#include "engine/core/log.h"
#include "engine/services/service_settings.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class CrashReporter final : public LogSink {
public:
    static constexpr size_t kLineBytes = 256;  // longer log lines are cut
    static constexpr int kMaxKeys = 16;
    static constexpr size_t kKeyBytes = 64;     // longer keys are cut
    static constexpr size_t kValueBytes = 256;  // longer values are cut

    explicit CrashReporter(const CrashSettings& settings);
    ~CrashReporter() override;  // uninstalls its handlers; remove it from the log sinks first
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // Reports go to <dataFolder>/<settings file name>, appended.
    void SetFolder(const std::string& dataFolder);
    const char* path() const { return path_; }

    void Write(LogLevel level, LogSource source, std::string_view message) override;

    // Up to kMaxKeys keys; a new key past that is refused (logged). Setting a key again
    // replaces its value.
    void SetCustomKey(std::string_view key, std::string_view value);
    // Appends a "non-fatal" report with `error`, the keys and the kept lines. False when the
    // crash log cannot be written.
    bool RecordError(std::string_view error);

    // Takes std::terminate and the fatal signals (on an alternate stack, so a stack overflow
    // still reports); the previous handlers run after ours. False if another reporter holds them.
    bool InstallHandlers();
    void UninstallHandlers();

    // The report writer the handlers use: only open/write/close on pre-formatted bytes.
    // `kind` and `error` are NUL-terminated; false when the file cannot be opened.
    bool WriteReport(const char* kind, const char* error, size_t errorLength) const noexcept;

private:
    size_t capacity_;  // kept lines
    std::unique_ptr<char[]> lines_;
    std::unique_ptr<size_t[]> lineLengths_;
    size_t next_ = 0;   // slot of the next line
    size_t count_ = 0;  // lines kept, <= capacity_
    char keys_[kMaxKeys][kKeyBytes] = {};
    char values_[kMaxKeys][kValueBytes] = {};
    int keyCount_ = 0;
    char path_[4096] = {};
    std::string fileName_;
    bool installed_ = false;
};

}  // namespace engine
