// Mastering: the last stage every clip goes through, whatever renderer made it. One-shots are
// faded out and brought to one loudness; loops keep their seam and are set to their peak. A
// lookahead limiter keeps every peak under the ceiling, so a loud clip is never clipped.
#pragma once

#include <cstddef>

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

// The loudness every one-shot is brought to: dB full scale of `MomentaryLoudnessDb`.
constexpr float kOneShotLoudnessDb = -16.0f;
// No sample of a finished clip passes this (about -0.5 dB full scale).
constexpr float kPeakCeiling = 0.944f;

// How loud a clip sounds at its loudest: the RMS over the loudest 100 ms window (a clip
// shorter than that counts as followed by silence), both channels, after a 100 Hz high pass
// (the ear hears little of the lowest notes), in dB full scale. Silence is -120.
float MomentaryLoudnessDb(const Buffer& buffer);

// RMS of samples [from, to) of both channels, in dB full scale; silence is -120.
float RmsDb(const Buffer& buffer, size_t from, size_t to);

// The length of a one-shot's closing fade: a fifth of the clip, from 10 ms to 300 ms.
float FadeSecondsFor(float clipSeconds);

// Lowers the gain around every sample that would pass `ceiling` (ramping down 2 ms ahead of it
// and back up over 80 ms), so no sample passes it; the rest is untouched.
void Limit(Buffer& buffer, float ceiling);

// A one-shot as it ships: stereo, faded out, at kOneShotLoudnessDb within 0.25 dB and under the
// ceiling.
void MasterOneShot(Buffer& buffer);

// A loop as it ships: stereo, its largest peak at `peak` (0 < peak < kPeakCeiling).
void MasterLoop(Buffer& buffer, float peak);

}  // namespace brakko::synth
