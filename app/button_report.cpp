/*
 * Turns the buttons that can be pressed this frame into one sorted text line and prints it when it
 * differs from the line printed before.
 */
#include "app/button_report.h"

#include "engine/scene/game_object.h"
#include "engine/ui/pressable_buttons.h"
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace brakko {

void ButtonReport::AfterFrame(const engine::World& world, engine::UiSystem& ui) {
    std::vector<engine::PressableButton> buttons;
    engine::ListPressableButtons(world, ui, buttons);
    std::vector<std::string> entries;
    for (const engine::PressableButton& b : buttons) {
        std::string name = b.button->gameObject().name();
        // A space separates entries, so a button named "Play Again" is printed as Play_Again.
        std::replace(name.begin(), name.end(), ' ', '_');
        entries.push_back(name + "@" + std::to_string(std::lround(b.center.x)) + "," +
                          std::to_string(std::lround(b.center.y)));
    }
    std::sort(entries.begin(), entries.end());
    std::string line = "buttons:";
    for (const std::string& e : entries) {
        line += " " + e;
    }
    // The first call prints even with no buttons: last_ starts empty, while line is at least
    // "buttons:".
    if (line != last_) {
        last_ = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace brakko
