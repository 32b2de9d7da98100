// The dragon's wings: a seamless loop of two slow beats, played by the dragon's own source
// while it is in the fight.
#pragma once

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

Buffer RenderDragonWings();

}  // namespace brakko::synth
