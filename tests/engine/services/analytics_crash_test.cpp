/*
 * Checks the text files that the analytics log and the crash reporter leave on disk. Analytics
 * tests log into a scratch folder and parse the result as one JSON object per line, covering
 * sessions, rejected names, collection switches and heap use. Crash tests read back reports of
 * non-fatal errors, and fork a child process for failures that would end the test run. Both kinds
 * compare whole lines or fixed fragments, so a change of output format shows up here.
 */
#include "engine/services/analytics_log.h"
#include "engine/services/crash_reporter.h"

#include "tests/engine/services/services_test_support.h"
#include "tests/support/alloc_counter.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>
#include <thread>

namespace {

using nlohmann::json;
using services_test::ReadLines;
using services_test::ReadText;

// json::parse throws on malformed text, so a broken line fails the calling test even before its
// own checks run.
std::vector<json> JsonLines(const std::string& path) {
    std::vector<json> out;
    for (const std::string& line : ReadLines(path)) {
        out.push_back(json::parse(line));
    }
    return out;
}

class AnalyticsLogTest : public services_test::ScratchTest {};

TEST_F(AnalyticsLogTest, EventsAndUserPropertiesAreJsonLinesWithTimeAndChannel) {
    engine::AnalyticsLog log(engine::AnalyticsSettings{});
    ASSERT_TRUE(log.Open(Dir()));
    log.SetUserId("install-1");
    log.SetUserProperty("app_version", "20006");
    log.LogEvent("ad_impression_varnok",
                 {{"ad_platform", "applovin"}, {"value", 0.012}, {"level", int64_t{7}}});
    log.LogAttributionEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}});
    log.LogEvent("level_win_007");
    // An invalid event name drops the whole event, while an invalid parameter name, as in the next
    // call, removes just that parameter. Both leave a message in the engine log.
    log.LogEvent("bad name!");
    log.LogEvent("tap_to_play", {{"bad-param", int64_t{1}}, {"ok", int64_t{2}}});

    const auto lines = JsonLines(Path("analytics.log"));
    // Open wrote session_start first. The user property and the four accepted events make up the
    // other five lines.
    ASSERT_EQ(lines.size(), 6u);
    for (const json& l : lines) {
        EXPECT_TRUE(std::regex_match(l["time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
        EXPECT_EQ(l["session"], log.sessionId());
    }
    EXPECT_EQ(lines[0]["event"], "session_start");
    EXPECT_EQ(lines[1]["user_property"], "app_version");
    EXPECT_EQ(lines[1]["value"], "20006");
    EXPECT_EQ(lines[1]["user"], "install-1");
    EXPECT_EQ(lines[2]["channel"], "analytics");
    EXPECT_EQ(lines[2]["params"],
              (json{{"ad_platform", "applovin"}, {"value", 0.012}, {"level", 7}}));
    // The JSON library treats 7 and 7.0 as equal, so comparing params would not notice a change of
    // number type; this checks that a double stays a float.
    EXPECT_TRUE(lines[2]["params"]["value"].is_number_float());
    EXPECT_EQ(lines[3]["channel"], "attribution");
    EXPECT_EQ(lines[3]["event"], "event_video_reward_clicked");
    EXPECT_EQ(lines[4]["event"], "level_win_007");
    EXPECT_EQ(lines[4]["params"], json::object());
    EXPECT_EQ(lines[5]["params"], (json{{"ok", 2}}));
    EXPECT_EQ(LogCount({"bad name!", "dropped"}), 1);
    EXPECT_EQ(LogCount({"bad-param", "left out"}), 1);
}

// Revenue and level events arrive during play: once the line buffer has grown, writing one
// takes nothing from the heap. Of parameters named alike, the last given is written.
TEST_F(AnalyticsLogTest, EventsDuringPlayAllocateNothingOnceWarm) {
    engine::AnalyticsLog log(engine::AnalyticsSettings{});
    ASSERT_TRUE(log.Open(Dir()));
    log.SetUserId("install-1");
    const auto revenue = [&](double value) {
        log.LogEvent("ad_impression_varnok", {{"ad_platform", "applovin"},
                                              {"ad_format", "banner"},
                                              {"value", value},
                                              {"value", value * 2.0},
                                              {"level", int64_t{12}}});
    };
    // The warm-up call grows the line buffer before the counting scope begins.
    revenue(0.5);
    testsupport::AllocationScope play;
    for (int i = 0; i < 50; ++i) {
        revenue(0.001 * i);
    }
    // Read before JsonLines runs, which allocates a great deal itself.
    EXPECT_EQ(play.Count(), 0);
    const auto lines = JsonLines(Path("analytics.log"));
    // One session_start, one warm-up event and 50 counted events. The warm-up line below holds 0.5
    // * 2 = 1.0, the later of its two values.
    ASSERT_EQ(lines.size(), 52u);
    EXPECT_EQ(
        lines[1]["params"],
        (json{
            {"ad_platform", "applovin"}, {"ad_format", "banner"}, {"value", 1.0}, {"level", 12}}));
}

TEST_F(AnalyticsLogTest, SessionEndsAfterTheTimeoutInTheBackground) {
    engine::AnalyticsLog log(engine::AnalyticsSettings{});
    ASSERT_TRUE(log.Open(Dir()));
    const std::string first = log.sessionId();
    log.OnApplicationPause(true);
    log.OnApplicationPause(false);
    EXPECT_EQ(log.sessionId(), first) << "a short trip to the background";

    // The timeout is in seconds and runs on real time: the 80 ms sleep exceeds 50 ms, so the
    // return to the foreground starts a new session.
    log.SetSessionTimeout(0.05);
    log.OnApplicationPause(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    log.OnApplicationPause(false);
    EXPECT_NE(log.sessionId(), first);
    const auto lines = JsonLines(Path("analytics.log"));
    // Two session starts in total: one from Open and one after the timeout. The short trip wrote
    // nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "session_start");
    EXPECT_EQ(lines[1]["session"], log.sessionId());
}

TEST_F(AnalyticsLogTest, CollectionOffWritesNothing) {
    engine::AnalyticsSettings settings;
    settings.collectionEnabled = false;
    engine::AnalyticsLog log(settings);
    ASSERT_TRUE(log.Open(Dir()));
    log.LogEvent("tap_to_play");
    log.SetUserProperty("last_login", "12");
    log.SetCollectionEnabled(true);
    log.LogEvent("tap_to_play");
    log.SetCollectionEnabled(false);
    log.LogEvent("tap_to_play");
    const auto lines = JsonLines(Path("analytics.log"));
    // Neither Open with collection off nor switching it on later adds a session_start, so the one
    // event logged while it was on stands alone.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "tap_to_play");

    engine::AnalyticsLog nowhere(engine::AnalyticsSettings{});
    // Open does not create missing folders; it reports failure, and later events are discarded.
    EXPECT_FALSE(nowhere.Open(Path("missing/folder")));
    nowhere.LogEvent("tap_to_play");  // dropped, no crash
    EXPECT_EQ(LogCount({"analytics log", "cannot be opened"}), 1);
}

class CrashReporterTest : public services_test::ScratchTest {
protected:
    engine::CrashSettings Settings(int lines) {
        engine::CrashSettings s;
        s.keptLogLines = lines;
        return s;
    }
};

TEST_F(CrashReporterTest, RecordErrorWritesTheErrorKeysAndLastLogLines) {
    engine::CrashReporter reporter(Settings(3));
    reporter.SetFolder(Dir());
    // The logger is given the address of a local object, so the reporter must be removed again
    // before it goes out of scope.
    engine::AddLogSink(&reporter);
    for (int i = 1; i <= 5; ++i) {
        engine::LogInfo("line " + std::to_string(i));
    }
    engine::EngineLogWarning("two\nlines");
    engine::RemoveLogSink(&reporter);
    reporter.SetCustomKey("level", "7");
    // Setting a key again replaces its value and does not add a second entry.
    reporter.SetCustomKey("level", "8");
    reporter.SetCustomKey("role", "Gunner");
    ASSERT_TRUE(reporter.RecordError("IndexOutOfRange in LevelManager"));

    const std::string text = ReadText(Path("crash.log"));
    EXPECT_TRUE(std::regex_search(
        text, std::regex(R"(^=== non-fatal error at \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ ===\n)")));
    EXPECT_NE(text.find("error: IndexOutOfRange in LevelManager\n"), std::string::npos);
    EXPECT_NE(text.find("keys:\n  level = 8\n  role = Gunner\nlog:\n"), std::string::npos);
    EXPECT_NE(text.find("log:\n  [info] line 4\n  [info] line 5\n  [warning] engine: two lines\n"
                        "=== end ===\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("line 3"), std::string::npos);

    ASSERT_TRUE(reporter.RecordError("second"));
    EXPECT_NE(ReadText(Path("crash.log")).find("IndexOutOfRange"), std::string::npos)
        << "reports are appended";
}

TEST_F(CrashReporterTest, KeysPastTheLimitAndLongTextsAreCut) {
    engine::CrashReporter reporter(Settings(1));
    reporter.SetFolder(Dir());
    // Fills all the key slots, so that the next new key has to be refused.
    for (int i = 0; i < engine::CrashReporter::kMaxKeys; ++i) {
        reporter.SetCustomKey("k" + std::to_string(i), "v");
    }
    reporter.SetCustomKey("one_too_many", "v");
    EXPECT_EQ(LogCount({"one_too_many"}), 1);
    // A key that already exists can still be changed when the table is full. Its value is cut to
    // kValueBytes - 1 characters.
    reporter.SetCustomKey("k0", std::string(1000, 'x'));
    reporter.Write(engine::LogLevel::Error, engine::LogSource::Game, std::string(1000, 'y'));
    ASSERT_TRUE(reporter.RecordError("e"));
    const std::string text = ReadText(Path("crash.log"));
    // The reporter is not registered as a log sink here, so the message naming the refused key
    // does not reach the report either.
    EXPECT_EQ(text.find("one_too_many"), std::string::npos);
    EXPECT_NE(text.find("k0 = " + std::string(engine::CrashReporter::kValueBytes - 1, 'x') + "\n"),
              std::string::npos);
    // The tag "[error] " takes 8 characters of the line limit, which leaves kLineBytes - 8 for the
    // text. The two spaces of indentation are not counted.
    EXPECT_NE(
        text.find("  [error] " + std::string(engine::CrashReporter::kLineBytes - 8, 'y') + "\n"),
        std::string::npos);

    engine::CrashReporter unwritable(Settings(1));
    unwritable.SetFolder(Path("missing/folder"));
    EXPECT_FALSE(unwritable.RecordError("e"));
}

// The fatal paths end the process, so they run in a child; the parent reads the crash log.
TEST_F(CrashReporterTest, FatalEndsInAChildProcessLeaveTheirReport) {
    struct Case {
        const char* name;
        // Called as the body of a std::thread, where an exception that escapes leads to
        // std::terminate and cannot be caught by the test framework.
        void (*die)();
        const char* expected;
        int signal;
    } cases[] = {
        {"terminate", [] { throw std::runtime_error("boss level has no dragon"); },
         "=== fatal: uncaught exception at", SIGABRT},
        {"segv", [] { raise(SIGSEGV); }, "=== fatal signal SIGSEGV (invalid memory access) at",
         SIGSEGV},
        {"abort", [] { std::abort(); }, "=== fatal signal SIGABRT (abort) at", SIGABRT},
    };
    for (const Case& c : cases) {
        const std::string folder = Path(c.name);
        std::filesystem::create_directories(folder);
        // The child gets a copy of the process, so its handlers and its death leave the parent
        // untouched; the crash log is the way its report gets back.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::CrashReporter reporter(Settings(8));
            reporter.SetFolder(folder);
            engine::AddLogSink(&reporter);
            engine::LogWarning("about to fail");
            reporter.SetCustomKey("level", "12");
            if (!reporter.InstallHandlers()) {
                // _exit skips static destructors and exit handlers, so the child does not run
                // clean-up belonging to the parent. The codes 3 and 4 tell a failed installation
                // from a failure that never happened.
                _exit(3);
            }
            // Run the failure on a thread of its own, as a game thread would fail.
            std::thread([&] { c.die(); }).join();
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A previous handler (a sanitizer's) may end the process with an exit code instead.
        if (WIFSIGNALED(status)) {
            // After writing its report the handler must let the process die by the original
            // signal, so the parent still sees the true cause.
            EXPECT_EQ(WTERMSIG(status), c.signal) << c.name;
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_NE(WEXITSTATUS(status), 0) << c.name;
            EXPECT_NE(WEXITSTATUS(status), 3) << c.name << ": handlers not installed";
            EXPECT_NE(WEXITSTATUS(status), 4) << c.name << ": did not fail";
        }
        const std::string text = ReadText(folder + "/crash.log");
        // rfind with position 0 tests for a prefix: the report must start at the first byte of the
        // file.
        EXPECT_EQ(text.rfind(c.expected, 0), 0u) << c.name << ":\n" << text;
        EXPECT_NE(text.find("  level = 12\n"), std::string::npos) << c.name;
        EXPECT_NE(text.find("  [warning] about to fail\n"), std::string::npos) << c.name;
        // The search starts at 1 to pass over the header, so the next marker found must be the
        // closing one. This matters for the terminate case, where the abort that follows could add
        // a second report for the same failure.
        EXPECT_EQ(text.find("=== ", 1), text.find("=== end ===")) << "one report only: " << c.name;
        if (std::string(c.name) == "terminate") {
            EXPECT_NE(text.find("error: boss level has no dragon\n"), std::string::npos);
        }
    }
}

TEST_F(CrashReporterTest, OnlyOneReporterHoldsTheHandlers) {
    engine::CrashReporter a(Settings(1));
    engine::CrashReporter b(Settings(1));
    // Signal and terminate handlers belong to the whole process, so a second reporter is refused
    // until the first gives them up.
    EXPECT_TRUE(a.InstallHandlers());
    EXPECT_FALSE(b.InstallHandlers());
    a.UninstallHandlers();
    EXPECT_TRUE(b.InstallHandlers());
}

}  // namespace
