/*
 * Checks how VarnokRemoteConfig turns the text held by a remote configuration source into typed
 * values, and when it returns the caller's default instead. The tests install a FixedSource
 * through the global SetRemoteConfigSource and then call the static reads, so the source has to
 * stay alive until TearDown clears the pointer. Reads are tried with no source, with a source that
 * is not ready, and with a ready one holding good and bad values.
 */
#include "game/services/varnok_remote_config.h"

#include "engine/platform/remote_config_source.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace brakko {
namespace {

// A source over fixed values, ready or not.
class FixedSource : public engine::RemoteConfigSource {
public:
    bool IsReady() const override { return ready; }
    // The view given out points into the map's own string, so it is valid only while that entry
    // stays unchanged. A missing key returns false and leaves out as it was.
    bool GetString(std::string_view key, std::string_view& out) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) {
            return false;
        }
        out = it->second;
        return true;
    }
    // Only "true" and "1" read as true. Any other text reads as false, yet the call still returns
    // true because the key exists.
    bool GetBool(std::string_view key, bool& out) const override {
        std::string_view text;
        if (!GetString(key, text)) {
            return false;
        }
        out = text == "true" || text == "1";
        return true;
    }
    bool ready = false;
    std::map<std::string, std::string> values;
};

class RemoteConfigReads : public ::testing::Test {
protected:
    void SetUp() override {
        source.values = {{"config_show_inter_ads", "false"},
                         {"config_check_internet", "true"},
                         {"config_show_item_powerup", "abc"},
                         {"config_show_rate_game", " 12 "},
                         {"config_max_day_send_revenue", "+4"},
                         {"min_value_revenue", "2.5"},
                         {"big", "99999999999"},
                         {"inf", "inf"},
                         {"comma", "1,5"},
                         {"exp", "1e-2"},
                         {"title", "hello"}};
    }
    void TearDown() override { engine::SetRemoteConfigSource(nullptr); }
    FixedSource source;
};

TEST_F(RemoteConfigReads, EveryReadIsTheDefaultUntilTheServiceIsReady) {
    // The first pass has no source at all, the second an installed one that is not ready. In that
    // pass the source does hold "false" for config_show_inter_ads, so a read that ignored
    // readiness would return false where true is expected.
    for (bool installed : {false, true}) {
        engine::SetRemoteConfigSource(installed ? &source : nullptr);
        EXPECT_FALSE(VarnokRemoteConfig::InitSuccess());
        EXPECT_TRUE(VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true));
        EXPECT_FALSE(VarnokRemoteConfig::GetBoolConfig("config_check_internet", false));
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 1000);
        EXPECT_FLOAT_EQ(VarnokRemoteConfig::GetFloatConfig("min_value_revenue", 1.0f), 1.0f);
        EXPECT_EQ(VarnokRemoteConfig::GetStringConfig("title", "none"), "none");
    }
}

TEST_F(RemoteConfigReads, ReadyServiceValuesWithDefaultsForUnknownKeysAndBadNumbers) {
    engine::SetRemoteConfigSource(&source);
    source.ready = true;
    EXPECT_TRUE(VarnokRemoteConfig::InitSuccess());
    EXPECT_FALSE(VarnokRemoteConfig::GetBoolConfig("config_show_inter_ads", true));
    EXPECT_TRUE(VarnokRemoteConfig::GetBoolConfig("config_check_internet", false));
    EXPECT_TRUE(VarnokRemoteConfig::GetBoolConfig("config_level_showRole", true)) << "unknown";
    EXPECT_EQ(VarnokRemoteConfig::GetStringConfig("title", "none"), "hello");
    EXPECT_EQ(VarnokRemoteConfig::GetStringConfig("absent", "none"), "none");

    struct IntCase {
        const char* key;
        int32_t expected;
    };
    // "abc" is no number and 99999999999 is above the 32-bit maximum of 2147483647, so both give
    // the default 3. Spaces around 12 and the plus sign of +4 are accepted. "2.5" also gives 3: a
    // fraction is refused, not cut down to 2.
    for (const IntCase& c :
         {IntCase{"config_show_item_powerup", 3}, IntCase{"big", 3},
          IntCase{"config_show_rate_game", 12}, IntCase{"config_max_day_send_revenue", 4},
          IntCase{"absent", 3}, IntCase{"min_value_revenue", 3}}) {
        EXPECT_EQ(VarnokRemoteConfig::GetIntConfig(c.key, 3), c.expected) << c.key;
    }
    struct FloatCase {
        const char* key;
        float expected;
    };
    // "1e-2" is read as 0.01 and " 12 " as 12. "inf", the decimal comma in "1,5" and plain text
    // all give the default 1.
    for (const FloatCase& c : {FloatCase{"min_value_revenue", 2.5f}, FloatCase{"exp", 0.01f},
                               FloatCase{"config_show_rate_game", 12.0f}, FloatCase{"inf", 1.0f},
                               FloatCase{"comma", 1.0f}, FloatCase{"title", 1.0f}}) {
        EXPECT_FLOAT_EQ(VarnokRemoteConfig::GetFloatConfig(c.key, 1.0f), c.expected) << c.key;
    }
}

}  // namespace
}  // namespace brakko
