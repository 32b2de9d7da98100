// ButtonReport: prints the buttons a person could press now, "buttons: Name@x,y ...", each time
// that list changes (window pixels from the top-left, names sorted), so a test driving the real
// window from outside knows where to click.
#pragma once

#include <string>

namespace engine {
class World;
}

namespace brakko {

class ButtonReport {
public:
    void AfterFrame(const engine::World& world);

private:
    std::string last_;
};

}  // namespace brakko
