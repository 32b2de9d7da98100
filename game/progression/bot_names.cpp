/*
 * Reads the bot name table from the content database or a plain file, checks it entry by entry and
 * hands it over only when all of it is valid. Every failure goes through one helper, so the caller
 * gets a usable list either way.
 */
#include "game/progression/bot_names.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/content/asset_database.h"
#include "engine/core/log.h"

namespace brakko {
namespace {

// Returns false so that callers can report and leave in one statement. Numbering starts at 1, and
// clearing first drops whatever the caller had in the list.
bool Fail(const std::string& path, const std::string& why, std::vector<std::string>& out) {
    engine::LogError("bot names '" + path + "': " + why + "; using \"Player1\" to \"Player" +
                     std::to_string(kFallbackBotNameCount) + "\"");
    out.clear();
    for (size_t i = 1; i <= kFallbackBotNameCount; ++i) {
        out.push_back("Player" + std::to_string(i));
    }
    return false;
}

}  // namespace

bool LoadBotNames(const std::string& path, std::vector<std::string>& out) {
    nlohmann::json j;
    if (engine::AssetDatabase* content = engine::AssetDatabase::Current()) {
        // In the game the table is content: the path is under the content root.
        std::string error;
        if (!content->ReadJson(path, j, error)) {
            return Fail(path, error, out);
        }
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return Fail(path, "cannot open the file", out);
        }
        // With exceptions off, bad JSON yields a discarded value, which the object test below
        // turns into a failure.
        j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    }
    if (!j.is_object()) {
        return Fail(path, "not a JSON object", out);
    }
    auto names = j.find("names");
    if (names == j.end() || !names->is_array() || names->empty()) {
        return Fail(path, "field 'names' is not a non-empty list", out);
    }
    std::vector<std::string> table;
    table.reserve(names->size());
    for (size_t i = 0; i < names->size(); ++i) {
        const nlohmann::json& entry = (*names)[i];
        // The type test must come first: get_ref throws on an entry that is not a string.
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
            return Fail(path, "names[" + std::to_string(i) + "] is not a non-empty text", out);
        }
        table.push_back(entry.get<std::string>());
    }
    out = std::move(table);
    return true;
}

}  // namespace brakko
