/*
 * Feeds JSON text to ParseAppPromotion and checks its three outcomes: a full read, a read that
 * drops bad list entries with a warning for each, and a refusal with an error. A test looks at
 * both the returned result and the AppPromotion it passed in, because dropped entries still leave
 * ok true, while a refusal must leave that object as it was.
 */
#include "game/services/app_promotion.h"

#include <gtest/gtest.h>

#include <string>

namespace brakko {
namespace {

TEST(AppPromotionParse, ReadsTheListByFieldName) {
    AppPromotion out;
    const PromotionParse r = ParseAppPromotion(R"({"PackageName":"p","Platform":0,"App":[
        {"Version":3,"Id":7,"PackageName":"com.a.b","Name":"A","Description":"d",
         "Url":"https://s/x?id=1","Creative":"https://c/a.png","Type":2,"Platform":9000000000},
        {"PackageName":"com.c.d"}]})",
                                               out);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.warnings.empty());
    ASSERT_EQ(out.App.size(), 2u);
    const PromotionConfig& a = out.App[0];
    EXPECT_EQ(a.Version, 3);
    EXPECT_EQ(a.Id, 7);
    EXPECT_EQ(a.PackageName, "com.a.b");
    EXPECT_EQ(a.Url, "https://s/x?id=1");
    EXPECT_EQ(a.Type, CreativeType::Video);
    // 9000000000 is above the 32-bit limit, so this holds only while Platform is kept in a wider
    // type from parse to field.
    EXPECT_EQ(a.Platform, 9000000000);
    EXPECT_EQ(out.App[1].Type, CreativeType::Image);  // missing fields keep their defaults
    EXPECT_EQ(out.App[1].Version, 0);
}

TEST(AppPromotionParse, BadEntriesAreLeftOutAndNamed) {
    AppPromotion out;
    // Only entry 0 is good. The others hold an unknown Type, a string where a number belongs, a
    // bare number instead of an object, and an Id beyond any integer type. That makes four
    // warnings, and the first one names the position in the input list, App[1].
    const PromotionParse r = ParseAppPromotion(
        R"({"App":[{"PackageName":"ok"},{"Type":5},{"Version":"1"},7,{"Id":1e40}]})", out);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(out.App.size(), 1u);
    EXPECT_EQ(out.App[0].PackageName, "ok");
    ASSERT_EQ(r.warnings.size(), 4u);
    EXPECT_NE(r.warnings[0].find("App[1] 'Type' 5"), std::string::npos) << r.warnings[0];
}

TEST(AppPromotionParse, RefusedAnswersLeaveTheOutputAlone) {
    // Forty arrays inside an object, a list and an object nest 43 levels deep. The text is valid
    // JSON, so only the depth can be the reason for refusing it.
    std::string deep = "{\"App\":[{\"Name\":";
    for (int i = 0; i < 40; ++i) {
        deep += "[";
    }
    deep += "1";
    for (int i = 0; i < 40; ++i) {
        deep += "]";
    }
    deep += "}]}";
    std::string many = "{\"App\":[";
    // The <= adds one entry more than the limit allows.
    for (size_t i = 0; i <= kMaxPromotionApps; ++i) {
        many += (i ? ",{}" : "{}");
    }
    many += "]}";
    // The filler alone is as long as the limit, so the text around it takes the answer over.
    const std::string huge =
        "{\"Name\":\"" + std::string(kMaxPromotionAnswerBytes, 'x') + "\",\"App\":[]}";
    const struct {
        std::string text;
        const char* errorHas;
    } cases[] = {
        {"not json at all", "not JSON"},
        {R"({"App":[{"PackageName":"a"})", "not JSON"},  // truncated
        {"", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"App":{"PackageName":"a"}})", "'App' is not a list"},
        {R"({"Platform":"zero","App":[]})", "'Platform'"},
        {deep, "nests deeper"},
        {many, "more than"},
        {huge, "larger than"},
    };
    for (const auto& c : cases) {
        AppPromotion out;
        out.Name = "before";
        const PromotionParse r = ParseAppPromotion(c.text, out);
        EXPECT_FALSE(r.ok) << c.text.substr(0, 60);
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
        EXPECT_EQ(out.Name, "before");
        EXPECT_TRUE(out.App.empty());
    }
}

}  // namespace
}  // namespace brakko
