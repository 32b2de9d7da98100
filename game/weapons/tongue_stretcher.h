// TongueStretcher: the tongue lash of the player's Imposter, on the character's body.
// TODO(tongue): the stretch tween arrives with the melee feature; until then the stretch
// reaches full length and finishes at once.
#pragma once

#include "engine/scene/component.h"

#include <functional>

namespace brakko {

class TongueStretcher : public engine::Component {
public:
    void Show(bool on) { gameObject().SetActive(on); }
    // `atFull` at full stretch, then `finished` when the tongue is back.
    void Stretch(const std::function<void()>& atFull, const std::function<void()>& finished) {
        atFull();
        finished();
    }
};

}  // namespace brakko
