// Renderers of the firefighter level's clips (the extinguished hiss and the explosion stay with
// the world effects): the extinguisher's spray, a seamless loop played while it is open.
#pragma once

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

Buffer RenderExtinguisherSpray();

}  // namespace brakko::synth
