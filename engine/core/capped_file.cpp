/*
 * Appends text to a file and tracks its size in size_, so the limit is checked without asking the
 * system at each write. Append calls Rotate before writing, so one text is never split between two
 * files.
 */
#include "engine/core/capped_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace engine {

CappedFile::~CappedFile() {
    Close();
}

void CappedFile::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool CappedFile::Open(const std::string& path, FileCap cap, std::string& error) {
    Close();
    path_ = path;
    cap_ = cap;
    file_ = std::fopen(path.c_str(), "a");
    if (file_ == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info;
    // Bytes left by earlier runs count towards the limit.
    size_ = fstat(fileno(file_), &info) == 0 ? uint64_t(info.st_size) : 0;
    return true;
}

void CappedFile::Rotate() {
    Close();
    const auto numbered = [this](int n) { return path_ + "." + std::to_string(n); };
    std::remove(numbered(cap_.keptFiles).c_str());
    // Goes from the highest number down so each rename lands on a free name: with two kept, .2 is
    // removed, .1 becomes .2, then the current file becomes .1.
    for (int n = cap_.keptFiles - 1; n >= 1; --n) {
        std::rename(numbered(n).c_str(), numbered(n + 1).c_str());
    }
    if (cap_.keptFiles >= 1) {
        std::rename(path_.c_str(), numbered(1).c_str());
    } else {
        std::remove(path_.c_str());
    }
    file_ = std::fopen(path_.c_str(), "a");
    size_ = 0;
}

void CappedFile::Append(std::string_view text) {
    // An empty file is never rotated, so a text longer than the limit is still written whole.
    if (file_ != nullptr && size_ > 0 && size_ + text.size() > cap_.maxBytes) {
        Rotate();
    }
    if (file_ == nullptr) {
        return;
    }
    size_ += std::fwrite(text.data(), 1, text.size(), file_);
    std::fflush(file_);
}

}  // namespace engine
