// CappedFile: a file the game appends lines to across runs (its log, its analytics), kept to a
// bounded size. When a write would take the file past its limit, it becomes "<path>.1" (the
// older ones move up to "<path>.N"; the oldest is dropped) and a fresh file starts, so the
// newest lines are always in "<path>" and the files together never pass (kept + 1) x limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

struct FileCap {
    uint64_t maxBytes = 2u << 20;  // per file
    int keptFiles = 2;             // older files kept beside it
};

class CappedFile {
public:
    CappedFile() = default;
    CappedFile(const CappedFile&) = delete;
    CappedFile& operator=(const CappedFile&) = delete;
    ~CappedFile();

    // Opens `path` for appending (closing any file open before); false with `error` set when
    // it cannot be opened.
    bool Open(const std::string& path, FileCap cap, std::string& error);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Appends `text` and flushes; rotates first when the file would pass its limit.
    void Append(std::string_view text);

private:
    void Rotate();

    std::FILE* file_ = nullptr;
    std::string path_;
    FileCap cap_;
    uint64_t size_ = 0;
};

}  // namespace engine
