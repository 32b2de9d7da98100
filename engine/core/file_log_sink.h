// FileLogSink: appends every log line, with its level and a UTC time stamp, to a file
// (the game's log in its data folder), capped in size across runs (CappedFile). Lines are
// flushed as they are written so a crash keeps everything logged before it.
#pragma once

#include "engine/core/capped_file.h"
#include "engine/core/log.h"

#include <cstdio>
#include <string>

namespace engine {

class FileLogSink : public LogSink {
public:
    FileLogSink() = default;
    FileLogSink(const FileLogSink&) = delete;
    FileLogSink& operator=(const FileLogSink&) = delete;
    ~FileLogSink() override;

    // False (with a message on standard error) when the file cannot be opened for appending.
    bool Open(const std::string& path, FileCap cap = {});
    void Write(LogLevel level, LogSource source, std::string_view message) override;

private:
    CappedFile file_;
    std::string line_;  // reused: a line is formatted once, then appended whole
};

}  // namespace engine
