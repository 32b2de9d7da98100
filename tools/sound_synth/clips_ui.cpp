// Menu sounds and jingles: bright, short and in C major unless they mean bad news. The match's
// big moments (its start for either side, the win, the loss, the revive) are announced by a
// voice over their jingle.
#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/speech.h"
#include "tools/sound_synth/voices.h"

namespace brakko::synth {
namespace {

// The jingle under an announcement, far enough down for the words to stay clear.
constexpr float kJingleUnderVoice = 0.5f;

Buffer Announce(const char* words, int pitch, const Buffer& jingle, float voiceAt) {
    SpokenLine line{words};
    line.voice = "en-us+m3";
    line.wordsPerMinute = 145;
    line.pitch = pitch;
    return OverBed(Speak(line), jingle, kJingleUnderVoice, voiceAt);
}

}  // namespace

Buffer RenderClick() {
    Buffer out(0.08f, false);
    Tone blip;
    blip.wave = Wave::Square;
    blip.hold = 0.018f;
    blip.freq = 1800.0f;
    blip.freqEnd = 1100.0f;
    blip.gain = 0.5f;
    blip.duty = 0.25f;
    blip.lowPassHz = 6000.0f;
    blip.env = {0.001f, 0.01f, 0.5f, 0.03f};
    AddTone(out, blip);
    AddHit(out, 0.0f, 0.3f, 2600.0f, 0.02f, 11);
    return out;
}

Buffer RenderSpinWheel() {
    // A wheel slowing down: the gap between ticks grows as the wheel loses speed.
    Buffer out(3.2f, false);
    float at = 0.0f;
    float gap = 0.045f;
    uint32_t seed = 100;
    while (at < 2.9f) {
        AddHit(out, at, 0.5f, 2200.0f, 0.03f, seed++);
        at += gap;
        gap *= 1.06f;
    }
    return out;
}

// The jingle alone; the voice goes over it below.
static Buffer ReviveJingle() {
    Buffer out(1.6f, false);
    Tone rise;
    rise.wave = Wave::Sine;
    rise.hold = 0.45f;
    rise.freq = 260.0f;
    rise.freqEnd = 1040.0f;
    rise.gain = 0.35f;
    rise.vibratoHz = 9.0f;
    rise.vibratoSemitones = 0.3f;
    rise.env = {0.05f, 0.1f, 0.8f, 0.1f};
    AddTone(out, rise);
    AddArpeggio(out, 0.4f, {72, 76, 79, 84}, 0.08f, 0.12f, Wave::Triangle, 0.45f);
    AddChord(out, 0.72f, 0.3f, {84, 88, 91}, Wave::Sine, 0.18f, {0.01f, 0.2f, 0.5f, 0.4f});
    Echo(out, 0.12f, 0.35f, 0.4f);
    return out;
}

Buffer RenderReward() {
    Buffer out(1.5f, false);
    AddArpeggio(out, 0.0f, {79, 83, 86, 91, 95}, 0.06f, 0.07f, Wave::Square, 0.3f, 0.25f);
    // Sparkles: high pings at scattered times.
    Rng rng(7);
    for (int i = 0; i < 10; ++i) {
        const float at = 0.3f + 0.07f * float(i) + 0.03f * rng.Unit();
        AddHit(out, at, 0.15f, NoteHz(96.0f + float(rng.Below(12))), 0.15f, 200 + uint32_t(i));
    }
    AddChord(out, 0.3f, 0.4f, {79, 83, 86}, Wave::Triangle, 0.2f, {0.01f, 0.1f, 0.6f, 0.5f});
    Echo(out, 0.09f, 0.3f, 0.3f);
    return out;
}

// The jingle alone; the voice goes over it below.
static Buffer StartCrewmateJingle() {
    // "Ta-ta-taaa": two short stabs and a held major chord.
    Buffer out(1.6f, false);
    const Envelope stab = {0.005f, 0.05f, 0.7f, 0.05f};
    AddChord(out, 0.0f, 0.1f, {60, 64, 67}, Wave::Saw, 0.2f, stab);
    AddChord(out, 0.16f, 0.1f, {62, 65, 69}, Wave::Saw, 0.2f, stab);
    AddChord(out, 0.32f, 0.6f, {64, 67, 72}, Wave::Saw, 0.22f, {0.005f, 0.1f, 0.7f, 0.5f});
    AddArpeggio(out, 0.32f, {76, 79, 84}, 0.07f, 0.1f, Wave::Square, 0.15f, 0.25f);
    LowPass(out, 3500.0f);
    Reverb(out, 0.4f, 0.25f);
    return out;
}

// The jingle alone; the voice goes over it below.
static Buffer StartZezideraJingle() {
    // The hunter's start: low, minor and a tritone, with a wobble.
    Buffer out(1.9f, false);
    Tone drone;
    drone.wave = Wave::Saw;
    drone.hold = 1.1f;
    drone.freq = NoteHz(45);
    drone.freqEnd = NoteHz(43);
    drone.gain = 0.35f;
    drone.vibratoHz = 5.0f;
    drone.vibratoSemitones = 0.2f;
    drone.lowPassHz = 900.0f;
    drone.lowPassEndHz = 300.0f;
    drone.env = {0.02f, 0.2f, 0.8f, 0.5f};
    AddTone(out, drone);
    const Envelope hit = {0.005f, 0.15f, 0.5f, 0.3f};
    AddChord(out, 0.0f, 0.25f, {57, 60, 63}, Wave::Square, 0.12f, hit);
    AddChord(out, 0.45f, 0.5f, {56, 59, 62}, Wave::Square, 0.12f, hit);
    AddThump(out, 0.0f, 0.6f, 50.0f, 31);
    AddThump(out, 0.45f, 0.6f, 45.0f, 32);
    LowPass(out, 2500.0f);
    Reverb(out, 0.7f, 0.35f);
    return out;
}

// The jingle alone; the voice goes over it below.
static Buffer WinJingle() {
    Buffer out(2.6f, false);
    AddArpeggio(out, 0.0f, {60, 64, 67, 72, 76, 79}, 0.09f, 0.1f, Wave::Square, 0.25f, 0.5f);
    AddChord(out, 0.55f, 1.0f, {72, 76, 79, 84}, Wave::Saw, 0.12f, {0.01f, 0.2f, 0.6f, 0.8f});
    AddChord(out, 0.55f, 1.0f, {48, 55}, Wave::Triangle, 0.3f, {0.01f, 0.2f, 0.7f, 0.8f});
    AddBlast(out, 0.55f, 0.25f, 0.15f, 41);  // cymbal-ish splash
    LowPass(out, 5000.0f);
    Reverb(out, 0.6f, 0.3f);
    return out;
}

// The jingle alone; the voice goes over it below.
static Buffer LoseJingle() {
    // "Wah wah wah waaah": falling semitones, the last one held and wobbling.
    Buffer out(2.5f, false);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        Tone t;
        t.wave = Wave::Square;
        t.start = 0.32f * float(i);
        t.hold = 0.24f;
        t.freq = NoteHz(notes[i]);
        t.freqEnd = NoteHz(notes[i] - 0.4f);
        t.gain = 0.3f;
        t.duty = 0.35f;
        t.lowPassHz = 2500.0f;
        t.lowPassEndHz = 900.0f;
        t.env = {0.02f, 0.05f, 0.8f, 0.06f};
        AddTone(out, t);
    }
    Tone last;
    last.wave = Wave::Square;
    last.start = 0.96f;
    last.hold = 0.9f;
    last.freq = NoteHz(64);
    last.freqEnd = NoteHz(62);
    last.gain = 0.3f;
    last.duty = 0.35f;
    last.vibratoHz = 6.0f;
    last.vibratoSemitones = 0.35f;
    last.lowPassHz = 2500.0f;
    last.lowPassEndHz = 600.0f;
    last.env = {0.02f, 0.1f, 0.8f, 0.4f};
    AddTone(out, last);
    Reverb(out, 0.3f, 0.2f);
    return out;
}

Buffer RenderOverTime() {
    // A clock beep for each of the last seconds: two quick high blips.
    Buffer out(0.35f, false);
    AddArpeggio(out, 0.0f, {93, 93}, 0.12f, 0.05f, Wave::Square, 0.35f, 0.5f);
    LowPass(out, 5000.0f);
    return out;
}

Buffer RenderCollectCoin() {
    Buffer out(0.4f, false);
    Tone first;
    first.wave = Wave::Square;
    first.hold = 0.06f;
    first.freq = NoteHz(83);
    first.gain = 0.3f;
    first.duty = 0.5f;
    first.env = {0.001f, 0.02f, 0.8f, 0.01f};
    AddTone(out, first);
    Tone second = first;
    second.start = 0.07f;
    second.hold = 0.12f;
    second.freq = NoteHz(88);
    second.env = {0.001f, 0.05f, 0.6f, 0.18f};
    AddTone(out, second);
    LowPass(out, 7000.0f);
    return out;
}

Buffer RenderCollectSpeed() {
    Buffer out(0.6f, false);
    Tone rise;
    rise.wave = Wave::Square;
    rise.hold = 0.3f;
    rise.freq = 300.0f;
    rise.freqEnd = 1500.0f;
    rise.gain = 0.25f;
    rise.duty = 0.25f;
    rise.vibratoHz = 30.0f;
    rise.vibratoSemitones = 0.5f;
    rise.lowPassHz = 4000.0f;
    rise.env = {0.005f, 0.05f, 0.8f, 0.15f};
    AddTone(out, rise);
    AddSwoosh(out, 0.05f, 0.4f, 0.4f, 600.0f, 4000.0f, 51);
    return out;
}

Buffer RenderRevive() {
    return Announce("Back in the game!", 50, ReviveJingle(), 0.35f);
}

Buffer RenderStartCrewmate() {
    return Announce("Survive!", 48, StartCrewmateJingle(), 0.32f);
}

Buffer RenderStartZezidera() {
    return Announce("Hunt them down!", 30, StartZezideraJingle(), 0.1f);
}

Buffer RenderWin() {
    return Announce("Victory!", 50, WinJingle(), 0.55f);
}

Buffer RenderLose() {
    return Announce("Game over.", 32, LoseJingle(), 0.9f);
}

}  // namespace brakko::synth
