// Content paths: every path a content file names is relative to the content root, uses '/',
// and never leaves the root. NormaliseContentPath is the one gate all loads pass through.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Collapses "." segments and repeated '/'. Refuses (returns false, `error` says why) an empty
// path, an absolute one, a drive letter, a backslash and any ".." segment.
bool NormaliseContentPath(std::string_view path, std::string& normalised, std::string& error);

}  // namespace engine
