// Kill praise: the announcer says the praise over a rising arpeggio that grows with the kill.
// Single kills climb a major triad further at each level; multi kills stack quick runs, one per
// extra kill. The voice rises in pitch and urgency with the level, and each bed has its own
// timbre, so a player can tell them apart without looking.
#include <cassert>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/speech.h"
#include "tools/sound_synth/voices.h"

namespace brakko::synth {
namespace {

struct Voice {
    Wave wave;
    float duty;
};

// Up the C major triad from `base`, `count` notes.
void AddClimb(Buffer& out, float start, float base, int count, float step, Voice voice,
              float gain) {
    const float intervals[] = {0, 4, 7};
    for (int i = 0; i < count; ++i) {
        const float note = base + intervals[i % 3] + 12.0f * float(i / 3);
        AddArpeggio(out, start + step * float(i), {note}, step, step * 0.9f, voice.wave, gain,
                    voice.duty);
    }
}

// The bed sits this far under the voice: heard as a flourish, never over the words.
constexpr float kBedGain = 0.35f;

Buffer SingleKillBed(int level) {
    assert(level >= 0 && level <= 3);
    constexpr Voice kVoices[] = {
        {Wave::Square, 0.5f}, {Wave::Saw, 0.5f}, {Wave::Triangle, 0.5f}, {Wave::Square, 0.25f}};
    const int count = 2 + level;
    const float step = 0.075f;
    Buffer out(0.9f + 0.15f * float(level), false);
    AddClimb(out, 0.0f, 67.0f + float(level), count, step, kVoices[level], 0.3f);
    const float end = step * float(count);
    // The last note rings as a chord, richer as the praise rises.
    if (level >= 1) {
        AddChord(out, end, 0.2f, {79.0f + float(level), 83.0f + float(level)}, kVoices[level].wave,
                 0.12f, {0.005f, 0.1f, 0.5f, 0.3f});
    }
    if (level >= 2) {
        AddArpeggio(out, end, {91.0f + float(level)}, 0.1f, 0.1f, Wave::Sine, 0.2f);
    }
    LowPass(out, 4000.0f + 1000.0f * float(level));
    Echo(out, 0.11f, 0.3f, 0.15f + 0.1f * float(level));
    return out;
}

Buffer MultiKillBed(int level) {
    assert(level >= 0 && level <= 2);
    constexpr Voice kVoices[] = {{Wave::Square, 0.125f}, {Wave::Saw, 0.5f}, {Wave::Square, 0.5f}};
    const int runs = 2 + level;
    const float step = 0.05f;
    const float runLength = step * 4.0f;
    Buffer out(1.2f + 0.3f * float(level), false);
    for (int r = 0; r < runs; ++r) {
        const float start = runLength * float(r);
        AddClimb(out, start, 60.0f + 5.0f * float(r), 4, step, kVoices[level], 0.25f);
        AddThump(out, start, 0.35f, 70.0f, 60 + uint32_t(r));
    }
    const float end = runLength * float(runs);
    AddChord(
        out, end, 0.3f,
        {72.0f + 5.0f * float(level), 76.0f + 5.0f * float(level), 79.0f + 5.0f * float(level)},
        kVoices[level].wave, 0.12f, {0.005f, 0.1f, 0.6f, 0.35f});
    if (level == 2) {
        // The top praise gets a rising shimmer over its chord.
        Tone shimmer;
        shimmer.wave = Wave::Square;
        shimmer.start = end;
        shimmer.hold = 0.3f;
        shimmer.freq = NoteHz(84);
        shimmer.freqEnd = NoteHz(96);
        shimmer.gain = 0.1f;
        shimmer.duty = 0.25f;
        shimmer.vibratoHz = 12.0f;
        shimmer.vibratoSemitones = 0.5f;
        shimmer.env = {0.01f, 0.1f, 0.7f, 0.2f};
        AddTone(out, shimmer);
    }
    LowPass(out, 5500.0f);
    Reverb(out, 0.3f + 0.2f * float(level), 0.25f);
    return out;
}

}  // namespace

Buffer RenderSingleKill(int level) {
    assert(level >= 0 && level <= 3);
    static constexpr const char* kWords[] = {"Good!", "Great!", "Perfect!", "Total domination!"};
    SpokenLine line{kWords[level]};
    line.voice = "en-us+m3";
    line.wordsPerMinute = 150 + 10 * level;
    line.pitch = 40 + 5 * level;
    return OverBed(Speak(line), SingleKillBed(level), kBedGain, 0.05f);
}

Buffer RenderMultiKill(int level) {
    assert(level >= 0 && level <= 2);
    static constexpr const char* kWords[] = {"Double kill!", "Multi kill!", "Ultra kill!"};
    SpokenLine line{kWords[level]};
    line.voice = "en-us+m3";
    line.wordsPerMinute = 165 + 10 * level;
    line.pitch = 35 + 6 * level;
    line.pitchRange = 85;
    return OverBed(Speak(line), MultiKillBed(level), kBedGain, 0.1f);
}

}  // namespace brakko::synth
