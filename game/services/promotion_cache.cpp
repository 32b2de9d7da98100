#include "game/services/promotion_cache.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace brakko {

bool IsSafeCacheName(std::string_view name) {
    if (name.empty() || name.size() > kMaxCacheNameBytes || name.front() == '.' ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

std::string PromoImageFolder(const std::string& dataFolder) {
    return dataFolder + "/AppPromotion/Image";
}

std::string PromoVideoFolder(const std::string& dataFolder) {
    return dataFolder + "/AppPromotion/Video";
}

std::string PromoImageFileName(const PromotionConfig& config) {
    const std::string name = config.PackageName + std::to_string(config.Id);
    return IsSafeCacheName(config.PackageName) && IsSafeCacheName(name) ? name : std::string();
}

std::string PromoVideoFileName(const PromotionConfig& config) {
    const std::string name = config.PackageName + ".mp4";
    return IsSafeCacheName(config.PackageName) && IsSafeCacheName(name) ? name : std::string();
}

bool WriteCacheFile(const std::string& folder, const std::string& name, std::string_view bytes,
                    std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path = fs::path(folder) / name;
    if (fs::is_directory(folder, ec)) {
        fs::remove(path, ec);
    } else if (!fs::create_directories(folder, ec) && ec) {
        error = "cannot make '" + folder + "': " + ec.message();
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        error = "cannot write '" + path.string() + "'";
        fs::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace brakko
