/*
 * Appends two objects to the scene's list: a canvas without a parent, so it stands outside the
 * level root, and an instance of the tutorial template that names the canvas as its parent by id.
 */
#include "tools/level_gen/tutorial_overlay.h"

namespace levelgen {

void AddTutorialOverlay(nlohmann::ordered_json& objects) {
    using Json = nlohmann::ordered_json;
    // Anchors at opposite corners with no offset and no extra size make the canvas fill its whole
    // area. Pairs of numbers become JSON arrays, not objects, because their first element is not a
    // string.
    const Json stretch = {{"anchorMin", {0, 0}},
                          {"anchorMax", {1, 1}},
                          {"anchoredPosition", {0, 0}},
                          {"sizeDelta", {0, 0}}};
    objects.push_back({{"id", "tutorial_canvas"},
                       {"name", "TutorialCanvas"},
                       {"components", Json::array({{{"type", "RectTransform"}, {"fields", stretch}},
                                                   {{"type", "Canvas"},
                                                    {"fields",
                                                     {{"sortOrder", 60},
                                                      {"scaleMode", "FitReference"},
                                                      {"referenceResolution", {1920, 1080}},
                                                      {"matchWidthOrHeight", 0.5}}}}})}});
    objects.push_back({{"id", "tutorial_overlay"},
                       {"parent", "tutorial_canvas"},
                       {"template", "ui/tutorial.json"}});
}

}  // namespace levelgen
