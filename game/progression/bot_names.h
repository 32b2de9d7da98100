// Bot names: the table of handles bots show above their heads, read from a JSON content file
// {"names": ["NamelessOne", ...]}. Order matters only as the initial fill order of the name bag.
// A missing or bad file is logged and replaced by "Player1" ... "Player154".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brakko {

// Entries of the fallback table.
inline constexpr size_t kFallbackBotNameCount = 154;

// Reads the table at `path` into `out` (replaced): relative to the content root when a content
// database exists, else a file path. Every entry must be a non-empty text and the
// list non-empty; otherwise the error is logged (file and entry), `out` gets the fallback table
// and the result is false.
bool LoadBotNames(const std::string& path, std::vector<std::string>& out);

}  // namespace brakko
