// SdlInput: the windowed source of Input. It turns SDL events into raw input events: fingers
// (normalised coordinates × screen size, y flipped up), the left mouse button as one more finger
// (pointer kMousePointer; SDL's mouse events synthesised from touches are skipped), keys and
// game controllers with hot-plug through Input's bindings (the move keys and the arrows as the
// keyboard position of the move stick, the attack as Space, the pause as Escape, as are the
// phone's back key and the controller's Back), the left stick moves the move stick, the right
// stick the look stick. It plays Input's rumble requests and answers its key captures.
// Going to the background cancels every touch. Main thread only, like SDL's event queue.
#pragma once

#include "engine/input/input.h"

#include <string>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

struct SdlInputNames {
    std::string moveStick = "Movement";
    std::string lookStick = "Look";
};

class SdlInput {
public:
    explicit SdlInput(Input& input, const SdlInputNames& names = {});
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size in SDL's mouse coordinates; mouse positions are scaled from it to the screen.
    void SetWindowSize(int width, int height);
    // True when the event was input.
    bool Translate(const SDL_Event& event);
    int openControllerCount() const { return static_cast<int>(controllers_.size()); }
    // Plays Input's pending rumble on every open controller; once a frame.
    void PlayRumble();

private:
    struct Controller {
        _SDL_GameController* handle;
        int32_t instanceId;
    };

    glm::vec2 FromWindow(int x, int y) const;
    void Pointer(InputEventType type, int64_t pointer, glm::vec2 position);
    void KeyChanged(int scancode, bool down);
    void Act(Key key, bool down);
    void Perform(Action action, bool down);
    void PushStick(int32_t stick, StickSource source, glm::vec2 axes);
    void PushMoveKeys();

    Input& input_;
    int32_t moveStick_;
    int32_t lookStick_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    std::vector<Controller> controllers_;
    glm::vec2 leftStick_{0.0f};
    glm::vec2 rightStick_{0.0f};
    bool moveKeys_[4] = {};  // up, down, left, right
    bool mouseDown_ = false;
};

}  // namespace engine
