// The game's synthesised clips: every file the sound manifest may name, with the length class
// it was designed for. Rendering is pure: a clip renders to the same samples every time, in any
// order. Every clip is mastered after its renderer (master.h): a one-shot is faded out and
// brought to the common loudness, a loop is set to its entry's peak; none passes the ceiling.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

enum class ClipLength {
    Click,      // under 0.2 s
    Short,      // hits, steps, attacks: under 1.2 s
    Medium,     // explosions, announcements, jingles: under 3.5 s
    StepLoop,   // a short loop (footsteps): 0.4 to 2 s, seamless
    MusicLoop,  // a music track: 60 to 90 s, seamless
};

struct LengthRange {
    float minSeconds;
    float maxSeconds;
    bool loops;  // the clip is played looping: its end flows into its start
};

LengthRange RangeOf(ClipLength length);

struct ClipSpec {
    const char* fileName;  // "click.wav"; unique
    ClipLength length;
    // Loops only: their peak, full scale 1 (below kPeakCeiling), which sets their level under
    // the effects. One-shots all get the common loudness and ignore it.
    float peak;
    Buffer (*render)();
};

std::span<const ClipSpec> Clips();

// The finished stereo samples of a clip: rendered and mastered.
Buffer RenderClip(const ClipSpec& clip);

// Writes every clip as a WAV file into `folder` (created if missing). Returns false and fills
// `error` with the file that failed; `totalBytes` [opt] receives the bytes written.
bool WriteClips(const std::filesystem::path& folder, std::string& error,
                uint64_t* totalBytes = nullptr);

}  // namespace brakko::synth
