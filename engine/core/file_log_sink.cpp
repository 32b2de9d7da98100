#include "engine/core/file_log_sink.h"

#include <ctime>

namespace engine {

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

bool FileLogSink::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "a");
    if (file_ == nullptr) {
        std::fprintf(stderr, "[error] log file '%s' could not be opened; logging to stderr only\n",
                     path.c_str());
        return false;
    }
    return true;
}

void FileLogSink::Write(LogLevel level, LogSource source, std::string_view message) {
    if (file_ == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(file_, "%s [%s]%s %.*s\n", stamp, LogLevelName(level),
                 source == LogSource::Engine ? " engine:" : "", static_cast<int>(message.size()),
                 message.data());
    std::fflush(file_);
}

}  // namespace engine
