/*
 * Reads the arguments once from left to right and writes each option into out as it is met. The
 * first bad argument ends the parse with a message; nullopt means success. After an error out may
 * be partly filled or hold the refused value, so the result must be checked before out is used. A
 * rule that joins two options is tested after the loop, so their order does not matter.
 */
#include "app/launch_options.h"

#include <charconv>

namespace brakko {
namespace {

// The whole text must be a number: "30" passes, while "30x" stops before its end and fails. Empty
// text, a leading space or plus sign, and a value too large for T fail as well.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

const char* LaunchUsage() {
    return "usage: brakko [--headless] [--autoplay] [--frames N] [--matches N] [--level N] [--fps "
           "30|60]\n"
           "              [--seed S] [--data-dir DIR] [--content-dir DIR] [--screenshot FILE]\n"
           "              [--screenshot-screens DIR] [--report-buttons] [--validate-content]\n"
           "              [--size WxH] [--offline] [--screenshot-moments DIR]\n"
           "              [--screenshot-effects DIR]\n";
}

std::optional<std::string> ParseLaunchOptions(const std::vector<std::string>& args,
                                              LaunchOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value so that the loop does not read it as an option; call it once per
        // option. The next argument is taken whatever it looks like: "--frames --headless" fails
        // as a bad number. The reference a still names the option afterwards, which the messages
        // rely on.
        const auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--report-buttons") {
            out.reportButtons = true;
        } else if (a == "--validate-content") {
            out.validateContent = true;
        } else if (a == "--offline") {
            out.offline = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad argument is still reported as an error.
            out.help = true;
        } else if (a == "--frames" || a == "--matches" || a == "--level" || a == "--seed" ||
                   a == "--fps") {
            const std::string* v = value();
            if (v == nullptr) {
                return a + " needs a number";
            }
            bool ok = false;
            if (a == "--frames") {
                int64_t n = 0;
                // Zero frames is accepted, while matches and levels start at 1.
                ok = ParseNumber(*v, n) && n >= 0;
                out.frames = n;
            } else if (a == "--matches") {
                int n = 0;
                ok = ParseNumber(*v, n) && n > 0;
                out.matches = n;
            } else if (a == "--level") {
                int n = 0;
                ok = ParseNumber(*v, n) && n > 0;
                out.level = n;
            } else if (a == "--fps") {
                ok = ParseNumber(*v, out.fps) && (out.fps == 30 || out.fps == 60);
            } else {
                ok = ParseNumber(*v, out.seed);
                // Marks the seed as chosen, so "--seed 0" is kept apart from no seed at all;
                // without the mark GameApp seeds from the clock.
                out.seedGiven = true;
            }
            if (!ok) {
                return a + ": '" + *v + "' is not a valid number";
            }
        } else if (a == "--size") {
            const std::string* v = value();
            const size_t x = v != nullptr ? v->find('x') : std::string::npos;
            int w = 0;
            int h = 0;
            // The npos test must stay first: it also covers a missing value, where v is null.
            // "1280x720" splits at index 4 into 1280 and 720; "1280x720x2" fails because "720x2"
            // is not a number.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 320 || h < 240 || w > 7680 || h > 4320) {
                return "--size needs WIDTHxHEIGHT in pixels, from 320x240 to 7680x4320";
            }
            out.size = glm::ivec2(w, h);
        } else if (a == "--data-dir" || a == "--content-dir" || a == "--screenshot" ||
                   a == "--screenshot-screens" || a == "--screenshot-moments" ||
                   a == "--screenshot-effects") {
            const std::string* v = value();
            // An empty path is refused because an empty string in out means the option was not
            // given.
            if (v == nullptr || v->empty()) {
                return a + " needs a path";
            }
            (a == "--data-dir"             ? out.dataDir
             : a == "--content-dir"        ? out.contentDir
             : a == "--screenshot-screens" ? out.screenshotScreens
             : a == "--screenshot-moments" ? out.screenshotMoments
             : a == "--screenshot-effects" ? out.screenshotEffects
                                           : out.screenshot) = *v;
        } else {
            return "unknown argument '" + a + "'";
        }
    }
    if (!out.screenshotMoments.empty() && !out.autoplay) {
        // It turns the player's camera: only the autopilot's play may be steered so.
        return std::string("--screenshot-moments needs --autoplay");
    }
    return std::nullopt;
}

}  // namespace brakko
