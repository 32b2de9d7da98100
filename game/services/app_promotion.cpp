/*
 * Turns outside JSON text into an AppPromotion and reports a refusal in the returned result. The
 * checks run from the cheapest on: size, nesting during the parse, root fields, then the list
 * entries. Everything is built in a local object and moved to the caller at the very end, so a
 * refusal leaves the caller's data as it was. The same field readers serve both levels: a false
 * from them refuses the whole answer at the root, but drops just the one entry inside the list.
 */
#include "game/services/app_promotion.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace brakko {
namespace {

using json = nlohmann::json;

// Reads a field by name; a missing field keeps its default, a field of another type refuses.
bool Text(const json& obj, const char* key, std::string& out, std::string& error) {
    const auto it = obj.find(key);
    // A JSON null counts as missing: the call succeeds and the output keeps its default.
    if (it == obj.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        error = std::string("'") + key + "' is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

template <class T>
bool Integer(const json& obj, const char* key, T& out, std::string& error) {
    const auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return true;
    }
    // The library keeps 3.0 as a floating-point number, so it is refused here even though its
    // value is whole.
    if (!it->is_number_integer()) {
        error = std::string("'") + key + "' is not a whole number";
        return false;
    }
    // Must come before the signed read below. 18446744073709551615 would convert to -1 there and
    // pass the range test.
    if (it->is_number_unsigned() &&
        it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        error = std::string("'") + key + "' is out of range";
        return false;
    }
    const int64_t v = it->get<int64_t>();
    // The comparison is made in 64 bits, before narrowing: 2147483648 is refused for an int32_t
    // field instead of wrapping. For an int64_t field this test cannot fail.
    if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        error = std::string("'") + key + "' is out of range";
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

bool ReadEntry(const json& e, PromotionConfig& c, std::string& error) {
    if (!e.is_object()) {
        error = "is not an object";
        return false;
    }
    int32_t type = 0;
    // The chain stops at the first bad field, so the error names that one alone. Fields read
    // before it are already in the entry, which the caller then discards.
    if (!Integer(e, "Version", c.Version, error) || !Integer(e, "Id", c.Id, error) ||
        !Text(e, "PackageName", c.PackageName, error) || !Text(e, "Name", c.Name, error) ||
        !Text(e, "Description", c.Description, error) || !Text(e, "Icon", c.Icon, error) ||
        !Text(e, "Bonus", c.Bonus, error) || !Integer(e, "Platform", c.Platform, error) ||
        !Text(e, "Url", c.Url, error) || !Text(e, "Creative", c.Creative, error) ||
        !Integer(e, "Type", type, error)) {
        return false;
    }
    // Checked while still a plain number, so no invalid CreativeType is ever made. The test relies
    // on the enumerators running from 0 to Video without gaps: 3 is refused, and a kind added
    // after Video would need a new bound. A missing field leaves 0, Image.
    if (type < 0 || type > static_cast<int32_t>(CreativeType::Video)) {
        error = "'Type' " + std::to_string(type) + " is not a creative type";
        return false;
    }
    c.Type = static_cast<CreativeType>(type);
    return true;
}

}  // namespace

const char* CreativeTypeName(CreativeType type) {
    switch (type) {
        case CreativeType::Image:
            return "Image";
        case CreativeType::Gif:
            return "Gif";
        case CreativeType::Video:
            return "Video";
    }
    return "Image";
}

const char* TypeMoreGamePanelName(TypeMoreGamePanel type) {
    switch (type) {
        case TypeMoreGamePanel::SceneMainHome:
            return "SceneMainHome";
        case TypeMoreGamePanel::SceneChoose:
            return "SceneChoose";
        case TypeMoreGamePanel::Pause_SceneLevel:
            return "Pause_SceneLevel";
        case TypeMoreGamePanel::EndGame_SceneLevel:
            return "EndGame_SceneLevel";
        case TypeMoreGamePanel::Reborn_SceneLevel:
            return "Reborn_SceneLevel";
    }
    // Reached only by a number outside the enumerators.
    return "EndGame_SceneLevel";
}

PromotionParse ParseAppPromotion(std::string_view text, AppPromotion& out) {
    PromotionParse result;
    // Tested before the parser sees the text, so an oversized answer costs no parsing. Exactly
    // 262144 bytes still pass.
    if (text.size() > kMaxPromotionAnswerBytes) {
        result.error =
            "the answer is larger than " + std::to_string(kMaxPromotionAnswerBytes) + " bytes";
        return result;
    }
    bool tooDeep = false;
    // Refuses deep nesting while parsing, before any of it is built.
    const json::parser_callback_t guard = [&tooDeep](int depth, json::parse_event_t, json&) {
        // Returning false only discards the value and parsing goes on, so the flag is what turns
        // the excess depth into a refusal. Without it the deep part would just be absent from the
        // result.
        if (depth > kMaxPromotionDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    const json root = json::parse(text.begin(), text.end(), guard, false);
    // Tested before the syntax result, so an answer that is both too deep and malformed is
    // reported as too deep.
    if (tooDeep) {
        result.error =
            "the answer nests deeper than " + std::to_string(kMaxPromotionDepth) + " levels";
        return result;
    }
    if (root.is_discarded()) {
        result.error = "the answer is not JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "the answer is not a JSON object";
        return result;
    }
    AppPromotion parsed;
    std::string why;
    if (!Text(root, "PackageName", parsed.PackageName, why) ||
        !Text(root, "Name", parsed.Name, why) ||
        !Text(root, "Description", parsed.Description, why) ||
        !Text(root, "Icon", parsed.Icon, why) || !Text(root, "Bonus", parsed.Bonus, why) ||
        !Integer(root, "Platform", parsed.Platform, why) || !Text(root, "Url", parsed.Url, why)) {
        result.error = why;
        return result;
    }
    const auto apps = root.find("App");
    // A missing or null list is accepted and gives an empty one.
    if (apps != root.end() && !apps->is_null()) {
        if (!apps->is_array()) {
            result.error = "'App' is not a list";
            return result;
        }
        // Exactly 64 entries pass; a longer list refuses the answer and is not cut short.
        if (apps->size() > kMaxPromotionApps) {
            result.error = "'App' has " + std::to_string(apps->size()) + " entries, more than " +
                           std::to_string(kMaxPromotionApps);
            return result;
        }
        for (size_t i = 0; i < apps->size(); ++i) {
            PromotionConfig c;
            if (!ReadEntry((*apps)[i], c, why)) {
                // The index is the position in the received list. If the second of three entries
                // is bad, the warning names App[1], and the result holds the first and third.
                result.warnings.push_back("App[" + std::to_string(i) + "] " + why +
                                          "; the entry is left out");
                continue;
            }
            parsed.App.push_back(std::move(c));
        }
    }
    out = std::move(parsed);
    result.ok = true;
    return result;
}

}  // namespace brakko
