/*
 * Builds raw events from plain calls and pushes them into Input's queue, where they wait for the
 * next BeginFrame. The helpers fill just the fields their kind of event uses and leave the rest at
 * their defaults. Events apply in call order, so a touch needs its begin first, then its moves and
 * end under the same pointer id.
 */
#include "engine/input/scripted_input.h"

#include "engine/core/string_hash.h"

namespace engine {
namespace {

InputEvent Pointer(InputEventType type, int64_t pointer, glm::vec2 position) {
    InputEvent e;
    e.type = type;
    e.pointer = pointer;
    e.position = position;
    return e;
}

InputEvent KeyEvent(InputEventType type, Key key) {
    InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

}  // namespace

void ScriptedInput::TouchBegan(int64_t pointer, glm::vec2 position) {
    input_.Push(Pointer(InputEventType::PointerDown, pointer, position));
}
void ScriptedInput::TouchMoved(int64_t pointer, glm::vec2 position) {
    input_.Push(Pointer(InputEventType::PointerMove, pointer, position));
}
void ScriptedInput::TouchEnded(int64_t pointer, glm::vec2 position) {
    input_.Push(Pointer(InputEventType::PointerUp, pointer, position));
}
void ScriptedInput::CancelAll() {
    InputEvent e;
    e.type = InputEventType::CancelAll;
    input_.Push(e);
}
void ScriptedInput::KeyDown(Key key) {
    input_.Push(KeyEvent(InputEventType::KeyDown, key));
}
void ScriptedInput::KeyUp(Key key) {
    input_.Push(KeyEvent(InputEventType::KeyUp, key));
}
void ScriptedInput::SetStick(std::string_view stick, StickSource source, glm::vec2 axes) {
    InputEvent e;
    e.type = InputEventType::StickAxes;
    // The event carries the name's hash, so the spelling must match the name given to AddJoystick.
    e.stick = StringHash(stick);
    e.source = source;
    e.axes = axes;
    input_.Push(e);
}

}  // namespace engine
