// Sound gestures shared by several clips: thumps, swooshes, blasts, arpeggios and chords, each
// added into a buffer at a start time in seconds. Seeds pick the noise, so a gesture with the
// same arguments always sounds the same.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

// A dull low impact (a step, a body hitting the ground); pitchHz ~40..200.
void AddThump(Buffer& out, float start, float gain, float pitchHz, uint32_t seed);

// Air moving past: noise whose pass band slides from fromHz to toHz over `seconds`.
void AddSwoosh(Buffer& out, float start, float seconds, float gain, float fromHz, float toHz,
               uint32_t seed);

// A sharp contact transient (metal, wood): a short bright noise tick and a pitched ping.
void AddHit(Buffer& out, float start, float gain, float pingHz, float seconds, uint32_t seed);

// An explosion: a noise burst whose low pass closes over `seconds`, over a falling sub tone.
void AddBlast(Buffer& out, float start, float seconds, float gain, uint32_t seed);

// A creature's growl: a rough buzz sliding from fromHz to toHz, with breath noise.
void AddGrowl(Buffer& out, float start, float seconds, float fromHz, float toHz, float gain,
              uint32_t seed);

// Jaws closing: a short crunch over a low knock.
void AddChomp(Buffer& out, float start, float gain, uint32_t seed);

// Notes (MIDI numbers) one after another every `step` seconds, each held `hold` seconds.
void AddArpeggio(Buffer& out, float start, std::initializer_list<float> notes, float step,
                 float hold, Wave wave, float gain, float duty = 0.5f);

// Notes (MIDI numbers) struck together.
void AddChord(Buffer& out, float start, float hold, std::initializer_list<float> notes, Wave wave,
              float gain, const Envelope& env);

}  // namespace brakko::synth
