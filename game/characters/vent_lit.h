// VentLit: the lid of a vent in the floor that the vent NPCs pop open and shut. Opening
// animates the lid's vertical scale to 1 over openTime; a second open request within openTime
// of the last only renews the hold; closing waits while the lid is still being opened and
// starts only from a fully open lid. A lid that starts to open from not fully open is heard.
// Delayed forms are tweens on game time tied to the lid.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
class AudioSource;
}

namespace brakko {

class VentLit : public engine::Component {
public:
    // --- Scene values ---
    engine::Ref<engine::GameObject> lit;           // the lid; its y scale is 0 shut and 1 open
    float openTime = 0.5f;                         // seconds of each animation and of the open hold
    engine::Ref<engine::AudioSource> audioSource;  // [opt] the grille swinging open

    float OpenTime() const { return openTime; }
    float LastOpenTime() const { return lastOpenTime; }
    void OpenLit();
    void OpenLit(float seconds);
    // True while the last open request is at most openTime old.
    bool IsOpenning() const;
    void CloseLit();
    void CloseLit(float seconds);

private:
    float lastOpenTime = -1e9f;  // game seconds of the last open request
};

}  // namespace brakko
