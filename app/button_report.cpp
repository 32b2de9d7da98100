#include "app/button_report.h"

#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace brakko {

void ButtonReport::AfterFrame(const engine::World& world, engine::UiSystem& ui) {
    std::vector<engine::Button*> buttons;
    world.FindObjectsOfType<engine::Button>(buttons);
    std::vector<std::string> entries;
    for (engine::Button* b : buttons) {
        engine::RectTransform* rect = b->GetComponent<engine::RectTransform>();
        if (!b->IsInteractable() || rect == nullptr || rect->canvas() == nullptr) {
            continue;
        }
        const engine::UiRect r = rect->screenRect();
        if (r.size.x <= 0.0f || r.size.y <= 0.0f) {
            continue;
        }
        std::string name = b->gameObject().name();
        std::replace(name.begin(), name.end(), ' ', '_');
        const glm::vec2 c = r.center();
        const engine::Graphic* hit = ui.Raycast(c);
        if (hit == nullptr || !hit->transform().IsChildOf(b->transform())) {
            continue;  // under another screen
        }
        entries.push_back(name + "@" + std::to_string(std::lround(c.x)) + "," +
                          std::to_string(std::lround(c.y)));
    }
    std::sort(entries.begin(), entries.end());
    std::string line = "buttons:";
    for (const std::string& e : entries) {
        line += " " + e;
    }
    if (line != last_) {
        last_ = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

}  // namespace brakko
