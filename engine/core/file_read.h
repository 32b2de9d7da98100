// Reading a whole file named by outside input (content, settings, sounds): only a regular file
// (links followed) of at most `maxBytes` is read, so a directory, a device or a huge file is
// refused with a reason instead of exhausting memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

inline constexpr size_t kMaxContentFileBytes = 64u << 20;

// False with `error` set ("'path' is a directory", "... is 70 MB, more than 64 MB").
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error);
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                     std::string& error);

}  // namespace engine
