/*
 * Describes the four tutorial components to the type registry, tying each content field name to
 * the member that receives its value.
 */
#include "game/ui/tutorial/register_tutorial_types.h"

#include "engine/content/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tutorial/tut_hand.h"
#include "game/ui/tutorial/tutorial_how_to_kill.h"
#include "game/ui/tutorial/ui_tutorial.h"
#include "game/ui/tutorial/ui_tutorial_hand.h"

namespace brakko {

void RegisterTutorialTypes(engine::TypeRegistry& r) {
    // The strings are independent of the C++ names: renaming a member leaves its key as it was,
    // while changing a string changes the key that content must use.
    r.Component<UITutorial>("UITutorial")
        .Field("canvasControl", &UITutorial::canvasControl)
        .Field("canvasAttack", &UITutorial::canvasAttack)
        .Field("tutHand", &UITutorial::tutHand);
    r.Component<UITutorialHand>("UITutorialHand").Field("imgHand", &UITutorialHand::imgHand);
    r.Component<TutHand>("TutHand")
        .Field("listTransPoint", &TutHand::listTransPoint)
        .Field("transHands", &TutHand::transHands);
    r.Component<Tutorial_HowToKill>("Tutorial_HowToKill")
        .Field("handRectTransform", &Tutorial_HowToKill::handRectTransform)
        .Field("handImg", &Tutorial_HowToKill::handImg)
        .Field("text", &Tutorial_HowToKill::text);
}

}  // namespace brakko
