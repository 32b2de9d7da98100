// DataNotification: the texts of the local reminders, per kind: a list of titles and a list of
// bodies to pick from. Kinds are kept as a list of entries (content has no maps); a kind that
// is listed twice is refused by the content check.
#pragma once

#include "engine/content/asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brakko {

enum class TypeNoti : int32_t {
    None = 0,
    Spin = 1,
    Open_App = 2,
};

struct DataNoti {
    std::vector<std::string> ListTitles;
    std::vector<std::string> ListContents;
};

struct DataNotiEntry {
    TypeNoti Type = TypeNoti::None;
    DataNoti Noti;
};

class DataNotification : public engine::Asset {
public:
    std::vector<DataNotiEntry> DictDataNoti;

    // The texts of `type`, or null when none are listed.
    const DataNoti* Find(TypeNoti type) const {
        for (const DataNotiEntry& e : DictDataNoti) {
            if (e.Type == type) {
                return &e.Noti;
            }
        }
        return nullptr;
    }
};

}  // namespace brakko
