// AnalyticsRevenueAds: every paid ad impression becomes an "ad_impression_varnok" event, and is
// added to a per-format batch kept in the preference store ("revenueAd" + format, with the last
// report time in "time_login_check_rev" + format). A batch is reported as
// "ad_impression_threshold" once it reaches the remote "min_value_revenue" (USD) or once
// "config_max_day_send_revenue" whole days have passed since its last report. Revenue events
// go to the analytics service even before the backend is initialised. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace brakko {

// The formats of the batches; their names are part of the preference keys.
enum class AdFormat : int32_t {
    interstitial = 0,
    video_rewarded = 1,
    banner = 2,
};
const char* AdFormatName(AdFormat format);

struct ImpressionData {
    std::string CountryCode;
    std::string NetworkName;
    std::string AdUnitIdentifier;
    std::string Placement;
    double Revenue = 0.0;  // US dollars
    std::string AdFormat;  // "interstitial", "video_reward" or "banner"
};

class AnalyticsRevenueAds {
public:
    static void SendEvent(const ImpressionData& data, AdFormat format);
};

}  // namespace brakko
