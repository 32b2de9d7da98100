// ButtonReport: prints the buttons a person could press now, "buttons: Name@x,y ...", each time
// that list changes (window pixels from the top-left, names sorted), so a test driving the real
// window from outside knows where to click. A button counts when a tap on its centre would reach
// it (engine/ui/pressable_buttons.h).
#pragma once

#include <string>

namespace engine {
class UiSystem;
class World;
}  // namespace engine

namespace brakko {

class ButtonReport {
public:
    void AfterFrame(const engine::World& world, engine::UiSystem& ui);

private:
    std::string last_;
};

}  // namespace brakko
