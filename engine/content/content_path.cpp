/*
 * Splits a content path at '/', drops empty and "." segments and joins the rest, so that different
 * spellings give one key: "data//./a.json" becomes "data/a.json". On a refusal normalised may hold
 * the segments before the bad one, so callers must use it only after true. path must not view into
 * normalised, which is cleared first.
 */
#include "engine/content/content_path.h"

namespace engine {

bool NormaliseContentPath(std::string_view path, std::string& normalised, std::string& error) {
    normalised.clear();
    if (path.empty()) {
        error = "the path is empty";
        return false;
    }
    if (path.front() == '/' || (path.size() >= 2 && path[1] == ':')) {
        error = "absolute paths are refused; use a path relative to the content folder";
        return false;
    }
    if (path.find('\\') != std::string_view::npos) {
        error = "paths use '/', not '\\'";
        return false;
    }
    size_t start = 0;
    // The <= allows one last empty segment after a trailing '/'; start then passes the end.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "..") {
            error = "'..' would leave the content folder";
            return false;
        }
        if (!segment.empty() && segment != ".") {
            if (!normalised.empty()) {
                normalised += '/';
            }
            normalised += segment;
        }
        start = end + 1;
    }
    if (normalised.empty()) {
        error = "the path names no file";
        return false;
    }
    return true;
}

}  // namespace engine
