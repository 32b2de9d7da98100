// Analytics: progress and monetisation events for the dashboards.
// TODO(services): events are written by the analytics backend of the services feature.
#pragma once

namespace brakko {

class Analytics {
public:
    static void LogTapToPlay() {}
    static void LogFirstLogJoystick() {}
};

}  // namespace brakko
