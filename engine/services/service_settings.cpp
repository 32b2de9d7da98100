/*
 * Builds the service settings by laying up to two JSON files over the defaults in the settings
 * structs. Each file is read and parsed whole, then Apply walks its sections and hands each field
 * to a Reader, which checks type and range before writing. The Reader's methods take the current
 * value by reference and leave it alone when the field is absent or bad, which is what makes the
 * second file an overlay on the first. The same name tables serve parsing and printing of enum
 * values, so their order must follow the enums.
 */
#include "engine/services/service_settings.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/url_redaction.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

using nlohmann::json;

// Indexed by AdFormat and searched by ParseAdFormat, so a name's position is its enum value. The
// per-format arrays use the same index.
const char* const kFormatNames[kAdFormatCount] = {"interstitial", "rewarded",
                                                  "rewarded_interstitial", "banner", "app_open"};

// In the order of DependencyStatus: Apply casts the position found here straight to the enum. A
// new status needs its name at the same position.
const char* const kDependencyNames[] = {
    "available",           "unavailable_disabled",   "unavailable_invalid",
    "unavailable_missing", "unavailable_permission", "unavailable_updating",
    "unavailable_other"};

// Missing is kept apart from Bad because the caller decides whether an absent file deserves a log
// line; a Bad one has already been logged.
enum class FileOutcome { Read, Missing, Bad };

// Reads one settings file into `out` (an object). Logs why when it is there but unusable.
FileOutcome ReadSettingsFile(const std::string& path, json& out) {
    std::error_code ec;
    // The error_code overload does not throw; if the check itself fails, it returns false and the
    // file counts as Missing.
    if (!std::filesystem::exists(path, ec)) {
        return FileOutcome::Missing;
    }
    std::string text;
    std::string error;
    // 1u << 20 sets the size limit to 1048576 bytes.
    if (!ReadRegularFile(path, 1u << 20, text, error)) {
        EngineLogError("service settings '" + path + "' cannot be read (" + error +
                       "); using the defaults");
        return FileOutcome::Bad;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // catches.
    out = json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        EngineLogError("service settings '" + path + "' is not valid JSON; using the defaults");
        return FileOutcome::Bad;
    }
    if (!out.is_object()) {
        EngineLogError("service settings '" + path + "' is not a JSON object; using the defaults");
        return FileOutcome::Bad;
    }
    return FileOutcome::Read;
}

// Field readers: an absent field keeps the default silently; a present but bad one is logged
// with its path and the default used.
class Reader {
public:
    // `source` is printed as given, so callers pass the path already quoted.
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // Log lines come out as "service settings 'x/services.json': 'ads.fill_rate' is not a number;
    // using 1.000000". `fallback` describes what stays in force; this method changes no setting
    // itself.
    void Bad(const std::string& field, const std::string& why, const std::string& fallback) const {
        EngineLogError("service settings " + source_ + ": '" + field + "' " + why + "; using " +
                       fallback);
    }

    // Whole and real JSON numbers both count, and both bounds are inclusive. `value` is written
    // only after every check has passed, so it also serves as the fallback shown in the log.
    void Number(const json& obj, const std::string& section, const char* key, float minValue,
                float maxValue, float& value) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        const std::string field = section + "." + key;
        if (!it->is_number()) {
            Bad(field, "is not a number", std::to_string(value));
            return;
        }
        const double v = it->get<double>();
        if (!std::isfinite(v) || v < minValue || v > maxValue) {
            Bad(field,
                "is outside [" + std::to_string(minValue) + ", " + std::to_string(maxValue) + "]",
                std::to_string(value));
            return;
        }
        value = static_cast<float>(v);
    }

    // Works in int64_t so that one method serves int and size_t settings. Callers copy the setting
    // into a local, pass that, and cast it back; an absent or bad field then writes back the old
    // value. The bounds must therefore fit the destination type.
    void Count(const json& obj, const std::string& section, const char* key, int64_t minValue,
               int64_t maxValue, int64_t& value) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        const std::string field = section + "." + key;
        const std::string range =
            "[" + std::to_string(minValue) + ", " + std::to_string(maxValue) + "]";
        // The JSON library stores 5.0 as a real number, so it is refused here although it has no
        // fraction.
        if (!it->is_number_integer()) {
            Bad(field, "is not a whole number", std::to_string(value));
            return;
        }
        const int64_t v = it->get<int64_t>();
        if (v < minValue || v > maxValue) {
            Bad(field, "is outside " + range, std::to_string(value));
            return;
        }
        value = v;
    }

    // Like Number, but keeps double precision and has no upper limit; zero is accepted.
    void Double(const json& obj, const std::string& section, const char* key, double& value) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0.0) {
            Bad(section + "." + key, "is not a number >= 0", std::to_string(value));
            return;
        }
        value = it->get<double>();
    }

    // How a text's fallback may appear in the log: a key never, a URL without its secrets.
    enum class Shown { Plain, Secret, Url };

    // Checks only that the value is a text. An empty text is accepted, so the override file can
    // blank out an address or key set by the content file.
    void Text(const json& obj, const std::string& section, const char* key, std::string& value,
              Shown shown = Shown::Plain) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        if (!it->is_string()) {
            const std::string fallback = shown == Shown::Secret ? "the key set before (not shown)"
                                         : shown == Shown::Url  ? "'" + RedactUrl(value) + "'"
                                                                : "'" + value + "'";
            Bad(section + "." + key, "is not a text", fallback);
            return;
        }
        value = it->get<std::string>();
    }

    // Strict: 1, 0 and "true" are refused, unlike the looser boolean reading of remote values.
    void Flag(const json& obj, const std::string& section, const char* key, bool& value) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        if (!it->is_boolean()) {
            Bad(section + "." + key, "is not true or false", value ? "true" : "false");
            return;
        }
        value = it->get<bool>();
    }

    // A bare file name: the file stays in the data folder.
    void FileName(const json& obj, const std::string& section, const char* key,
                  std::string& value) const {
        // Reads into a copy so that a refused name never reaches `value`. With "logs/a.log" the
        // separator check fails and, say, "analytics.log" stays. If the field is absent, the copy
        // still holds the current name and is written back unchanged.
        std::string name = value;
        Text(obj, section, key, name);
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of("/\\") != std::string::npos) {
            Bad(section + "." + key, "is not a bare file name", "'" + value + "'");
            return;
        }
        value = name;
    }

    // {"interstitial": 5, …}: one number per format name; unknown names are logged.
    void PerFormat(const json& obj, const std::string& section, const char* key,
                   std::array<float, kAdFormatCount>& values) const {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            return;
        }
        const std::string field = section + "." + key;
        if (!it->is_object()) {
            Bad(field, "is not an object of format names", "the defaults");
            return;
        }
        // Only the formats named in the file change. If the content file sets "interstitial" to 5
        // and the override sets "rewarded" to 20, both hold afterwards.
        for (const auto& [name, v] : it->items()) {
            AdFormat format;
            if (!ParseAdFormat(name, format)) {
                Bad(field + "." + name, "is not an ad format", "nothing");
                continue;
            }
            // Looks the entry up again by name so that Number's checks apply and the log shows the
            // full path, such as "ads.show_seconds.rewarded".
            Number(*it, field, name.c_str(), 0.0f, 1e6f, values[static_cast<size_t>(format)]);
        }
    }

    void Units(const json& obj, const std::string& section,
               std::vector<AdUnitSettings>& units) const {
        const auto it = obj.find("units");
        if (it == obj.end()) {
            return;
        }
        if (!it->is_array()) {
            Bad(section + ".units", "is not a list", "no units");
            return;
        }
        // Reached only when the field is an array, so an empty list removes all units, while an
        // absent field keeps those already read.
        units.clear();  // a list given replaces the list held
        for (size_t i = 0; i < it->size(); ++i) {
            const json& u = (*it)[i];
            const std::string field = section + ".units[" + std::to_string(i) + "]";
            if (!u.is_object()) {
                Bad(field, "is not an object", "nothing (unit skipped)");
                continue;
            }
            // A fresh unit for each entry: nothing carries over from the previous entry or from a
            // unit with the same id in the replaced list.
            AdUnitSettings unit;
            Text(u, field, "id", unit.id);
            if (!ValidUnitId(unit.id)) {
                Bad(field + ".id", "is not a unit identifier", "nothing (unit skipped)");
                continue;
            }
            std::string formatName;
            Text(u, field, "format", formatName);
            if (!ParseAdFormat(formatName, unit.format)) {
                Bad(field + ".format", "is not an ad format", "nothing (unit skipped)");
                continue;
            }
            // A bad rate does not drop the unit. It keeps the default of -1, which stands for the
            // network's rate; the file cannot write that value itself, as the range starts at 0.
            Number(u, field, "fill_rate", 0.0f, 1.0f, unit.fillRate);
            units.push_back(std::move(unit));
        }
    }

    // Serves both ad sections. The fields are laid over what `s` already holds, so an override
    // with just "sdk_key" leaves the units and rates from the content file in place.
    void Network(const json& root, const char* section, AdNetworkSettings& s) const {
        const auto it = root.find(section);
        if (it == root.end()) {
            return;
        }
        if (!it->is_object()) {
            Bad(section, "is not an object", "the defaults");
            return;
        }
        const json& o = *it;
        Text(o, section, "network_name", s.networkName);
        Text(o, section, "sdk_key", s.sdkKey, Shown::Secret);
        Text(o, section, "country_code", s.countryCode);
        Number(o, section, "fill_rate", 0.0f, 1.0f, s.fillRate);
        Number(o, section, "load_latency_seconds", 0.0f, 3600.0f, s.loadLatencySeconds);
        Number(o, section, "banner_refresh_seconds", 1.0f, 3600.0f, s.bannerRefreshSeconds);
        PerFormat(o, section, "show_seconds", s.showSeconds);
        PerFormat(o, section, "ecpm_usd", s.ecpmUsd);
        Text(o, section, "reward_label", s.rewardLabel);
        // The upper bound of 1000000 keeps the cast back to int lossless.
        int64_t amount = s.rewardAmount;
        Count(o, section, "reward_amount", 1, 1000000, amount);
        s.rewardAmount = static_cast<int>(amount);
        Units(o, section, s.units);
    }

    static bool ValidUnitId(const std::string& id) {
        if (id.empty() || id.size() > 64) {
            return false;
        }
        for (const char c : id) {
            // Refuses spaces, control characters and anything beyond ASCII. Bytes above 127 fail
            // on either kind of char: where it is signed they are negative and caught by the first
            // test, otherwise by the second.
            if (c <= ' ' || c > '~') {
                return false;
            }
        }
        return true;
    }

private:
    std::string source_;
};

// Returns a reference either into `root`, which must outlive its use, or to a shared empty object.
// With the empty object every field looks absent, so Apply needs no special case for a section
// that is missing or of the wrong type.
const json& Section(const json& root, const Reader& reader, const char* name) {
    // Static because a reference to it is returned.
    static const json empty = json::object();
    const auto it = root.find(name);
    if (it == root.end()) {
        return empty;
    }
    if (!it->is_object()) {
        reader.Bad(name, "is not an object", "the defaults");
        return empty;
    }
    return *it;
}

// Reads what `root` has over what `s` holds: a field that is absent or bad keeps its value.
void Apply(const json& root, const Reader& reader, ServiceSettings& s) {
    reader.Network(root, "ads", s.ads);
    reader.Network(root, "app_open_ads", s.appOpenAds);

    const json& remote = Section(root, reader, "remote_config");
    reader.Text(remote, "remote_config", "url", s.remoteConfig.url, Reader::Shown::Url);
    reader.Number(remote, "remote_config", "fetch_timeout_seconds", 0.001f, 300.0f,
                  s.remoteConfig.fetchTimeoutSeconds);
    // From the default of 262144 bytes, a file value of 1048576 replaces it, while 0 is logged and
    // 262144 is cast back unchanged.
    int64_t maxBytes = static_cast<int64_t>(s.remoteConfig.maxDocumentBytes);
    reader.Count(remote, "remote_config", "max_document_bytes", 1, 64 * 1024 * 1024, maxBytes);
    s.remoteConfig.maxDocumentBytes = static_cast<size_t>(maxBytes);

    const json& promo = Section(root, reader, "cross_promotion");
    reader.Text(promo, "cross_promotion", "base_url", s.crossPromotion.baseUrl);
    reader.Number(promo, "cross_promotion", "request_timeout_seconds", 0.001f, 300.0f,
                  s.crossPromotion.requestTimeoutSeconds);
    reader.Number(promo, "cross_promotion", "download_timeout_seconds", 0.001f, 300.0f,
                  s.crossPromotion.downloadTimeoutSeconds);
    int64_t answerBytes = static_cast<int64_t>(s.crossPromotion.maxAnswerBytes);
    reader.Count(promo, "cross_promotion", "max_answer_bytes", 1, 16 * 1024 * 1024, answerBytes);
    s.crossPromotion.maxAnswerBytes = static_cast<size_t>(answerBytes);
    int64_t mediaBytes = static_cast<int64_t>(s.crossPromotion.maxMediaBytes);
    reader.Count(promo, "cross_promotion", "max_media_bytes", 1, 256 * 1024 * 1024, mediaBytes);
    s.crossPromotion.maxMediaBytes = static_cast<size_t>(mediaBytes);

    const json& analytics = Section(root, reader, "analytics");
    reader.Flag(analytics, "analytics", "collection_enabled", s.analytics.collectionEnabled);
    reader.Double(analytics, "analytics", "session_timeout_seconds",
                  s.analytics.sessionTimeoutSeconds);
    reader.FileName(analytics, "analytics", "file", s.analytics.fileName);

    const json& crash = Section(root, reader, "crash");
    int64_t lines = s.crash.keptLogLines;
    reader.Count(crash, "crash", "kept_log_lines", 1, 1024, lines);
    s.crash.keptLogLines = static_cast<int>(lines);
    reader.FileName(crash, "crash", "file", s.crash.fileName);

    const json& backend = Section(root, reader, "backend");
    // Without this test an absent field would leave `status` empty and be logged as an unknown
    // status. The return ends Apply, as does the one in the loop below, so any new section has to
    // be read before this one.
    if (!backend.contains("dependency_status")) {
        return;
    }
    std::string status;
    reader.Text(backend, "backend", "dependency_status", status);
    for (size_t i = 0; i < std::size(kDependencyNames); ++i) {
        if (status == kDependencyNames[i]) {
            s.backend.dependencyStatus = static_cast<DependencyStatus>(i);
            return;
        }
    }
    // Reached when no name matched; the status held so far is kept and named in the log.
    reader.Bad("backend.dependency_status", "is not a dependency status",
               DependencyStatusName(s.backend.dependencyStatus));
}

}  // namespace

// `format` must be a real enum value, as the table is indexed without a check.
const char* AdFormatName(AdFormat format) {
    return kFormatNames[static_cast<size_t>(format)];
}

// Matches the exact lower-case name. `out` is left unset on failure, so callers must test the
// result first.
bool ParseAdFormat(std::string_view name, AdFormat& out) {
    for (int i = 0; i < kAdFormatCount; ++i) {
        if (name == kFormatNames[i]) {
            out = static_cast<AdFormat>(i);
            return true;
        }
    }
    return false;
}

const char* DependencyStatusName(DependencyStatus status) {
    return kDependencyNames[static_cast<size_t>(status)];
}

ServiceSettings LoadServiceSettings(const std::string& contentRoot, const std::string& dataFolder) {
    ServiceSettings s;
    // The two folders come from the caller, and Apply never touches them, so a settings file
    // cannot move them.
    s.contentRoot = contentRoot;
    s.dataFolder = dataFolder;

    const std::string basePath = contentRoot + "/config/services.json";
    json root;
    // Whatever the outcome, loading goes on to the override file, which then lies over plain
    // defaults if this one was unusable.
    switch (ReadSettingsFile(basePath, root)) {
        case FileOutcome::Read:
            Apply(root, Reader("'" + basePath + "'"), s);
            break;
        case FileOutcome::Missing:
            EngineLogError("service settings '" + basePath + "' is missing; using the defaults");
            break;
        case FileOutcome::Bad:
            break;
    }
    // With no data folder the path would become "/services.json", at the root of the file system.
    if (!dataFolder.empty()) {
        const std::string overridePath = dataFolder + "/services.json";
        json over;
        if (ReadSettingsFile(overridePath, over) == FileOutcome::Read) {
            // Must come after the content file, since the later value wins. If the content file
            // sets "load_latency_seconds" to 2 and the override gives -3, the range check refuses
            // -3 and 2 stays.
            Apply(over, Reader("'" + overridePath + "'"), s);
        }
    }
    return s;
}

}  // namespace engine
