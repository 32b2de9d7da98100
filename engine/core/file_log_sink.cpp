/*
 * Formats each message into one time-stamped line and passes it to the capped file in a single
 * Append, so rotation falls between lines. Until Open succeeds, Write drops its messages.
 */
#include "engine/core/file_log_sink.h"

#include <ctime>

namespace engine {

FileLogSink::~FileLogSink() = default;

bool FileLogSink::Open(const std::string& path, FileCap cap) {
    std::string error;
    if (!file_.Open(path, cap, error)) {
        std::fprintf(stderr,
                     "[error] log file '%s' could not be opened (%s); logging to stderr only\n",
                     path.c_str(), error.c_str());
        return false;
    }
    return true;
}

void FileLogSink::Write(LogLevel level, LogSource source, std::string_view message) {
    if (!file_.IsOpen()) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // Assigning keeps the buffer's capacity, so later lines seldom allocate. Only engine lines
    // name their source.
    line_.assign(stamp);
    line_ += " [";
    line_ += LogLevelName(level);
    line_ += "]";
    line_ += source == LogSource::Engine ? " engine: " : " ";
    line_ += message;
    line_ += '\n';
    file_.Append(line_);
}

}  // namespace engine
