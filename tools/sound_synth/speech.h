// Spoken lines: text said by eSpeak NG (the system's speech synthesiser, run at build time),
// brought to the synthesis rate and treated to sit in a game mix: the rumble and hiss cut, the
// voice doubled a few cents apart, pressed to an even level and given a short bright room.
// eSpeak NG is not thread-safe: lines are rendered one at a time, on any one thread.
#pragma once

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

struct SpokenLine {
    const char* text;                // "Double kill!"; plain text, UTF-8
    const char* voice = "en-us+m3";  // an eSpeak NG voice, optionally with a +variant
    int wordsPerMinute = 150;        // 80 to 450
    int pitch = 45;                  // eSpeak's base pitch, 0 to 100 (50 is its default)
    int pitchRange = 70;             // 0 monotone to 100
    float tailSeconds = 0.35f;       // room after it for the reverb to ring out
};

// The line as a stereo one-shot (not yet mastered). A machine without eSpeak NG's data stops
// the tool: the message names what was missing.
Buffer Speak(const SpokenLine& line);

// A spoken line over a musical bed: the voice (stereo) starting `voiceAt` seconds in, the bed
// (mono or stereo) scaled by `bedGain` under it; as long as the longer of the two.
Buffer OverBed(const Buffer& voice, const Buffer& bed, float bedGain, float voiceAt);

}  // namespace brakko::synth
