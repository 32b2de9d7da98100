/*
 * Reports ad revenue in two ways: each impression goes out at once with its own value, and that
 * value also joins a running total for its format. The total goes out as a second event, and is
 * cleared, when it is large enough or enough calendar days have passed since the last report.
 * Total and report time are read from and written to the preference store within each call.
 * Without a services system the impression is neither logged nor added.
 */
#include "game/services/analytics_revenue_ads.h"

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/services_system.h"
#include "game/common/local_date_time.h"
#include "game/services/varnok_remote_config.h"

namespace brakko {
namespace {

void LogRevenue(engine::AnalyticsLog& log, const char* event, const ImpressionData& data,
                double value) {
    log.LogEvent(event, {{"ad_platform", std::string_view("applovin")},
                         {"ad_source", std::string_view(data.NetworkName)},
                         {"ad_unit_name", std::string_view(data.AdUnitIdentifier)},
                         {"currency", std::string_view("USD")},
                         {"value", value},
                         {"placement", std::string_view(data.Placement)},
                         {"country_code", std::string_view(data.CountryCode)},
                         {"ad_format", std::string_view(data.AdFormat)}});
}

// Whether `days` whole days have passed from midnight of the stored day to now. No stored
// time: false; a time that does not parse: true, so a broken record cannot hold revenue back.
bool DaysPassed(const std::string& stored, const std::string& key, int32_t days) {
    if (stored.empty()) {
        return false;
    }
    LocalDateTime then;
    if (!ParseDateTime(stored, then)) {
        engine::LogError("preference '" + key + "': '" + stored +
                         "' is not a date and time; reporting the revenue batch now");
        return true;
    }
    const LocalDateTime now = LocalNow();
    // Calendar dates are compared, not hours: a report stored at 23:50 is one day old at 00:10. A
    // clock set back gives a negative count, which stays below a positive limit.
    const int64_t passed = DaysFromCivil(now.year, now.month, now.day) -
                           DaysFromCivil(then.year, then.month, then.day);
    return passed >= days;
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::interstitial:
            return "interstitial";
        case AdFormat::video_rewarded:
            return "video_rewarded";
        case AdFormat::banner:
            return "banner";
    }
    // Reached only by a number outside the enumerators, which then shares the interstitial batch.
    return "interstitial";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat format) {
    engine::ServicesSystem* services = engine::ServicesSystem::Current();
    if (services == nullptr) {
        return;
    }
    engine::AnalyticsLog& log = services->analytics();
    LogRevenue(log, "ad_impression_varnok", data, data.Revenue);

    const std::string revenueKey = std::string("revenueAd") + AdFormatName(format);
    const std::string timeKey = std::string("time_login_check_rev") + AdFormatName(format);
    const double total =
        static_cast<double>(engine::PlayerPrefs::GetFloat(revenueKey, 0.0f)) + data.Revenue;
    const std::string stored = engine::PlayerPrefs::GetString(timeKey);
    const bool daysPassed = DaysPassed(
        stored, timeKey, VarnokRemoteConfig::GetIntConfig("config_max_day_send_revenue", 1));
    const double minimum = VarnokRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f);
    // With the default minimum of 1.0, 0.5 stored plus 0.25 is kept as 0.75, and a further 0.25
    // makes 1.0, which is sent. Until a format has a stored report time, only the amount can
    // trigger a report.
    if (!daysPassed && total < minimum) {
        (void)engine::PlayerPrefs::SetFloat(revenueKey, static_cast<float>(total));
        return;
    }
    // The value is the whole batch, while the source, unit, placement and country are those of the
    // impression that completed it.
    LogRevenue(log, "ad_impression_threshold", data, total);
    (void)engine::PlayerPrefs::SetFloat(revenueKey, 0.0f);
    (void)engine::PlayerPrefs::SetString(timeKey, FormatDateTime(LocalNow()));
}

}  // namespace brakko
