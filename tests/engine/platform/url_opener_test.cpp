// Only http and https addresses with a host reach the backend; nothing opens without one.
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyWebAddressesReachTheBackend) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is matched without regard to case, and a scheme alone is not enough: an empty
    // host, a space or a newline makes even a web address refused.
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.brakko.game", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///path", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://a b.org", false},
        {"https://a.org\n--flag", false},
        {"", false},
    };
    engine::RecordingUrlOpener recorder;
    engine::SetUrlOpener(&recorder);
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsOpenableUrl(c.url), c.openable) << c.url;
        EXPECT_EQ(engine::OpenUrl(c.url),
                  c.openable ? engine::UrlOpenStatus::Opened : engine::UrlOpenStatus::Refused)
            << c.url;
    }
    // Two entries in call order show that the eight refused addresses never got as far as the
    // backend.
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{cases[0].url, cases[1].url}));
    engine::SetUrlOpener(nullptr);
    // With no backend a valid address gives Failed; Refused is kept for bad addresses.
    EXPECT_EQ(engine::OpenUrl(cases[0].url), engine::UrlOpenStatus::Failed);
}

}  // namespace
