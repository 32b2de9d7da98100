// Renderers of the level objects' clips: the teleport hole's drop and jump, the puddle's splash
// and wet step, the stealth box sinking over its holder and a vent's grille swinging open.
#pragma once

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

Buffer RenderTeleportDrop();
Buffer RenderTeleportJump();
Buffer RenderPuddleSplash();
Buffer RenderPuddleStep();
Buffer RenderStealthHide();
Buffer RenderVentOpen();

}  // namespace brakko::synth
