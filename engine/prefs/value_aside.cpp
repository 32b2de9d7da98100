// PrefStore::KeepAside: bad saved texts are kept beside the store, as damaged files are.
#include "engine/core/log.h"
#include "engine/prefs/pref_connection.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

// Writes the text byte for byte to a new file next to the store and returns its path. An empty
// result means that nothing was kept: a closed store, or a file that could not be made, filled or
// closed.
std::string PrefStore::KeepAside(std::string_view key, std::string_view text) const {
    if (!IsOpen()) {
        return {};
    }
    // At most 64 bytes of the key enter the file name; "a/b" becomes "a_b", so a key cannot name
    // another directory.
    std::string safeKey(key.substr(0, 64));
    for (char& c : safeKey) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        c = plain ? c : '_';
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    const std::string base = impl_->path + "." + safeKey + ".bad-" + stamp;
    std::string path = base;
    struct stat info;
    // lstat also counts a dangling link as taken. Further files of the same second get -2, -3 and
    // so on.
    for (int n = 2; lstat(path.c_str(), &info) == 0; ++n) {
        path = base + "-" + std::to_string(n);
    }
    // "x": never replace a file that appeared meanwhile.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    const bool written =
        file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Saved before fclose and remove can overwrite errno.
    const int error = errno;
    if (file != nullptr && std::fclose(file) != 0) {
        std::remove(path.c_str());
        return {};
    }
    if (!written) {
        if (file != nullptr) {
            std::remove(path.c_str());
        }
        EngineLogError("prefs: could not keep the bad value of '" + std::string(key) +
                       "' aside in '" + path + "': " + std::strerror(error));
        return {};
    }
    return path;
}

}  // namespace engine
