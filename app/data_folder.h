// The data folder: save data, logs, the analytics log and caches. $XDG_DATA_HOME/brakko, or
// ~/.local/share/brakko when XDG_DATA_HOME is unset, or the folder given on the command line.
#pragma once

#include <string>

namespace brakko {

// The folder to use; `requested` wins when not empty.
std::string ResolveDataFolder(const std::string& requested);
// Creates the folder and its parents; false with `error` set when that fails.
bool EnsureFolder(const std::string& path, std::string& error);

}  // namespace brakko
