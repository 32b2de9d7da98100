// The cross-promotion service's answer: the list of the publisher's other titles
// (`AppPromotion`, each title a `PromotionConfig`). ParseAppPromotion is the one door for
// outside text: it refuses, whole, an answer that is not a JSON object, has a top-level field of
// the wrong type or too many entries, is larger than kMaxPromotionAnswerBytes or nests deeper
// than kMaxPromotionDepth; an entry of the wrong shape (a field of the wrong type, a `Type` that
// is not a CreativeType) is left out and named in the warnings. Missing fields keep defaults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brakko {

enum class CreativeType : int32_t { Image = 0, Gif = 1, Video = 2 };
const char* CreativeTypeName(CreativeType type);

// Where a panel stands; sent as a campaign parameter.
enum class TypeMoreGamePanel : int32_t {
    SceneMainHome = 0,
    SceneChoose = 1,
    Pause_SceneLevel = 2,
    EndGame_SceneLevel = 3,
    Reborn_SceneLevel = 4,
};
const char* TypeMoreGamePanelName(TypeMoreGamePanel type);

struct PromotionConfig {
    int32_t Version = 0;  // of the creative: a changed number invalidates the cached file
    int32_t Id = 0;       // creative id, part of the image file name
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;      // not read
    std::string Bonus;     // not read
    int64_t Platform = 0;  // not read
    std::string Url;       // store link; already holds a query
    std::string Creative;  // address of the image or video
    CreativeType Type = CreativeType::Image;
};

struct AppPromotion {
    std::string PackageName;
    std::string Name;
    std::string Description;
    std::string Icon;
    std::string Bonus;
    int64_t Platform = 0;
    std::string Url;
    std::vector<PromotionConfig> App;  // the only field the game reads
};

inline constexpr size_t kMaxPromotionAnswerBytes = 256 * 1024;
inline constexpr int kMaxPromotionDepth = 8;
inline constexpr size_t kMaxPromotionApps = 64;

struct PromotionParse {
    bool ok = false;
    std::string error;                  // why the answer was refused
    std::vector<std::string> warnings;  // entries dropped
};

// Pure: no logging, no globals. `out` is written only when the answer is accepted.
PromotionParse ParseAppPromotion(std::string_view text, AppPromotion& out);

}  // namespace brakko
