/*
 * Reads a whole file into a string or byte vector through one shared template. The type and size
 * checks come before the buffer is resized, so a refused file leaves the output untouched; a read
 * that fails later may leave it partly filled.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

template <class Buffer>
bool ReadInto(const std::string& path, size_t maxBytes, Buffer& out, std::string& error) {
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the type check could
    // refuse it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat info;
    // Asking about the open descriptor rather than the path means the checks describe the very
    // file that is read, even if the path is replaced meanwhile.
    bool ok = fstat(fd, &info) == 0;
    if (!ok) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "'" + path + "' is " + (S_ISDIR(info.st_mode) ? "a directory" : "not a file");
        ok = false;
    } else if (uint64_t(info.st_size) > maxBytes) {
        error = "'" + path + "' holds " + std::to_string(info.st_size) + " bytes, more than the " +
                std::to_string(maxBytes) + " a file may have";
        ok = false;
    }
    if (ok) {
        out.resize(size_t(info.st_size));
        size_t done = 0;
        // One read may return fewer bytes than asked, so it repeats until the size seen by fstat
        // is reached. An empty file skips the loop and succeeds.
        while (ok && done < out.size()) {
            const ssize_t n =
                read(fd, reinterpret_cast<char*>(out.data()) + done, out.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero means the file ended early, for instance because it was shortened after fstat;
            // errno is not set then, so no reason is added.
            if (n <= 0) {
                error = "cannot read '" + path + "'" +
                        (n < 0 ? std::string(": ") + std::strerror(errno) : "");
                ok = false;
            } else {
                done += size_t(n);
            }
        }
    }
    close(fd);
    return ok;
}

}  // namespace

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                     std::string& error) {
    return ReadInto(path, maxBytes, out, error);
}

}  // namespace engine
