// Music loops: a small step sequencer. A song is a chord per bar, rhythm strings for the lead,
// bass and drums, and a seed from which the lead's melody is drawn. The progression is played
// in passes until the loop lasts a minute: the passes answer each other with new melodies, and
// one near the end thins out to a breakdown; the first and last are full, so the loop joins
// at full strength. Each part is rendered into a wrapping buffer exactly one loop long (notes
// and echoes crossing the end ring on at the start, so the loop has no seam), then placed in
// the stereo field: bass, kick and snare in the middle, the lead a little left with its echo
// to the right, hats right and the pad spread wide.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "tools/sound_synth/clips.h"

namespace brakko::synth {
namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes
constexpr int kMaxBars = 8;
constexpr float kMinLoopSeconds = 60.0f;

struct Song {
    float bpm;
    int bars;  // 1..kMaxBars
    int key;   // MIDI note of the tonic
    bool minor;
    int progression[kMaxBars];  // scale degree of each bar's chord root
    const char* leadRhythm;     // two bars: 'x' starts a note, '-' holds it, '.' rests
    const char* bassRhythm;     // one bar: 'r' root, 'o' octave, 'f' fifth, '-' hold, '.' rest
    const char* kick;           // one bar each: 'x' hit
    const char* snare;
    const char* hat;  // 'x' closed, 'o' open
    Wave lead;
    float leadDuty;
    float leadLowPassHz;
    Wave bass;
    bool pad;  // sustained chords under the rest
    float drumGain;
    float reverb;
    uint32_t seed;
};

// Semitones above the tonic of scale degree `degree` (any integer; 7 is an octave up).
int ScaleSemitones(bool minor, int degree) {
    static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
    static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    const int within = degree - 7 * octave;
    return 12 * octave + (minor ? kMinor : kMajor)[within];
}

// Steps a note starting at `at` lasts: itself and the holds after it, wrapping within `pattern`.
int HeldSteps(const char* pattern, int length, int at) {
    int steps = 1;
    while (steps < length && pattern[(at + steps) % length] == '-') {
        ++steps;
    }
    return steps;
}

// A two-bar motif: for each step, the melody's degree above the bar's chord root. Strong beats
// land on chord tones; between them the line walks by small steps.
void DrawMotif(const char* rhythm, uint32_t seed, int (&degrees)[2 * kStepsPerBar]) {
    Rng rng(seed);
    int degree = 2 * rng.Below(3);
    for (int step = 0; step < 2 * kStepsPerBar; ++step) {
        if (rhythm[step] != 'x') {
            degrees[step] = degree;
            continue;
        }
        static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, 0, 3};
        degree = std::clamp(degree + kMoves[rng.Below(8)], -2, 9);
        if (step % 4 == 0 && degree % 2 != 0) {
            degree += degree < 4 ? 1 : -1;  // chord tones are the even degrees above the root
        }
        degrees[step] = degree;
    }
}

void AddDrum(Buffer& out, char kind, float at, float gain, uint32_t seed) {
    Tone t;
    t.start = at;
    switch (kind) {
        case 'k':
            t.wave = Wave::Sine;
            t.hold = 0.08f;
            t.freq = 160.0f;
            t.freqEnd = 45.0f;
            t.gain = 0.9f * gain;
            t.env = {0.001f, 0.06f, 0.3f, 0.08f};
            AddTone(out, t);
            return;
        case 's':
            t.wave = Wave::Noise;
            t.hold = 0.05f;
            t.freq = kSampleRate;
            t.gain = 0.45f * gain;
            t.highPassHz = 800.0f;
            t.lowPassHz = 7000.0f;
            t.env = {0.001f, 0.03f, 0.4f, 0.1f};
            t.seed = seed;
            AddTone(out, t);
            t.wave = Wave::Triangle;
            t.hold = 0.03f;
            t.freq = 190.0f;
            t.freqEnd = 160.0f;
            t.gain = 0.3f * gain;
            t.highPassHz = 0.0f;
            t.lowPassHz = 0.0f;
            t.env = {0.001f, 0.02f, 0.5f, 0.05f};
            AddTone(out, t);
            return;
        default:  // hats: 'x' closed, 'o' open
            t.wave = Wave::Noise;
            t.hold = 0.01f;
            t.freq = kSampleRate;
            t.gain = 0.16f * gain;
            t.highPassHz = 6000.0f;
            t.env = {0.001f, 0.01f, 0.3f, kind == 'o' ? 0.15f : 0.03f};
            t.seed = seed;
            AddTone(out, t);
            return;
    }
}

// How many passes of the progression make a loop of at least kMinLoopSeconds.
int PassesFor(const Song& song, float barSeconds) {
    return int(std::ceil(kMinLoopSeconds / (barSeconds * float(song.bars)) - 1e-4f));
}

Buffer RenderSong(const Song& song) {
    assert(song.bars >= 1 && song.bars <= kMaxBars);
    assert(std::strlen(song.leadRhythm) == 2 * kStepsPerBar);
    assert(std::strlen(song.bassRhythm) == kStepsPerBar && std::strlen(song.kick) == kStepsPerBar &&
           std::strlen(song.snare) == kStepsPerBar && std::strlen(song.hat) == kStepsPerBar);
    const float step = 60.0f / song.bpm / 4.0f;
    const int passes = PassesFor(song, step * float(kStepsPerBar));
    const int passSteps = song.bars * kStepsPerBar;
    const int steps = passes * passSteps;
    const float seconds = step * float(steps);
    Buffer middle(seconds, true);  // bass, kick, snare
    Buffer lead(seconds, true);
    Buffer hats(seconds, true);
    Buffer padLeft(seconds, true);
    Buffer padRight(seconds, true);

    // Even passes play the song's motif, odd ones an answer drawn from the next seeds; in each
    // the last two bars of every four answer the first two.
    int motifs[2][2][2 * kStepsPerBar];
    for (int m = 0; m < 2; ++m) {
        DrawMotif(song.leadRhythm, song.seed + 2 * uint32_t(m), motifs[m][0]);
        DrawMotif(song.leadRhythm, song.seed + 2 * uint32_t(m) + 1, motifs[m][1]);
    }
    // With three passes or more, the one before the last is a breakdown: the drums thin to
    // the downbeats, the lead climbs an octave and the pad carries the chords.
    const int breakdown = passes >= 3 ? passes - 2 : -1;

    uint32_t noiseSeed = song.seed * 1000;
    for (int s = 0; s < steps; ++s) {
        const int pass = s / passSteps;
        const bool thin = pass == breakdown;
        const int bar = (s % passSteps) / kStepsPerBar;
        const int inBar = s % kStepsPerBar;
        const int inTwo = s % (2 * kStepsPerBar);
        const int root = song.progression[bar];
        const float at = step * float(s);

        if (song.leadRhythm[inTwo] == 'x') {
            const int* degrees = motifs[pass % 2][bar % 4 >= 2 ? 1 : 0];
            Tone t;
            t.wave = thin ? Wave::Triangle : song.lead;
            t.start = at;
            t.hold = step * float(HeldSteps(song.leadRhythm, 2 * kStepsPerBar, inTwo)) * 0.85f;
            t.freq = NoteHz(float(song.key + (thin ? 24 : 12) +
                                  ScaleSemitones(song.minor, root + degrees[inTwo])));
            t.gain = thin ? 0.18f : 0.22f;
            t.duty = song.leadDuty;
            t.lowPassHz = song.leadLowPassHz;
            t.vibratoHz = 5.5f;
            t.vibratoSemitones = t.hold > 0.3f ? 0.12f : 0.0f;
            t.env = {0.005f, 0.08f, 0.6f, 0.08f};
            AddTone(lead, t);
        }

        const char b = song.bassRhythm[inBar];
        if (b == 'r' || b == 'o' || b == 'f') {
            const int degree = root + (b == 'f' ? 4 : 0);
            Tone t;
            t.wave = song.bass;
            t.start = at;
            t.hold = step * float(HeldSteps(song.bassRhythm, kStepsPerBar, inBar)) * 0.9f;
            t.freq = NoteHz(
                float(song.key - 24 + ScaleSemitones(song.minor, degree) + (b == 'o' ? 12 : 0)));
            t.gain = 0.3f;
            t.duty = 0.5f;
            t.lowPassHz = 1200.0f;
            t.env = {0.003f, 0.05f, 0.7f, 0.04f};
            AddTone(middle, t);
        }

        // Each pass ends on a snare roll that leads into the next (the last one into the top).
        const bool fill = bar == song.bars - 1 && inBar >= 13 && song.snare[4] == 'x';
        if (song.kick[inBar] == 'x' && (!thin || inBar % 8 == 0)) {
            AddDrum(middle, 'k', at, song.drumGain, 0);
        }
        if ((song.snare[inBar] == 'x' && !thin) || fill) {
            AddDrum(middle, 's', at, song.drumGain * (fill ? 0.7f : 1.0f), ++noiseSeed);
        }
        if (song.hat[inBar] != '.' && (!thin || song.hat[inBar] == 'o')) {
            AddDrum(hats, song.hat[inBar], at, song.drumGain, ++noiseSeed);
        }

        if ((song.pad || thin) && inBar == 0) {
            // Two slightly detuned chord voices, one each side, make the pad wide.
            for (int side = 0; side < 2; ++side) {
                for (int third = 0; third < 3; ++third) {
                    Tone t;
                    t.wave = Wave::Triangle;
                    t.start = at;
                    t.hold = step * float(kStepsPerBar) - 0.2f;
                    t.freq = NoteHz(float(song.key + ScaleSemitones(song.minor, root + 2 * third)) +
                                    (side == 0 ? -0.06f : 0.06f));
                    t.gain = 0.08f;
                    t.env = {0.25f, 0.3f, 0.8f, 0.4f};
                    AddTone(side == 0 ? padLeft : padRight, t);
                }
            }
        }
    }
    Buffer echo = lead;
    Echo(echo, step * 3.0f, 0.3f, 0.35f);
    Buffer mix(seconds, true);
    mix.MixPanned(middle, 1.0f, 0.0f);
    mix.MixPanned(lead, 1.0f, -0.2f);
    // The echo alone (echo minus the dry lead) answers from the right.
    for (size_t i = 0; i < echo.samples.size(); ++i) {
        echo.samples[i] -= lead.samples[i];
    }
    mix.MixPanned(echo, 1.0f, 0.5f);
    mix.MixPanned(hats, 1.0f, 0.35f);
    mix.MixPanned(padLeft, 1.0f, -0.7f);
    mix.MixPanned(padRight, 1.0f, 0.7f);
    Reverb(mix, 0.5f, song.reverb);
    return mix;
}

}  // namespace

Buffer RenderMatchMusic(int track) {
    static const Song kTracks[] = {
        {120.0f,
         6,
         57,
         true,
         {0, 5, 2, 6, 0, 4},
         "x-x.x-..x.x-x...x-x.x-..x---....",
         "r.o.r.o.r.o.r-o.",
         "x...x...x...x...",
         "....x.......x...",
         "..x...x...x...x.",
         Wave::Square,
         0.5f,
         5000.0f,
         Wave::Triangle,
         false,
         1.0f,
         0.15f,
         11},
        {128.0f,
         6,
         60,
         false,
         {0, 4, 5, 3, 0, 4},
         "x.xx.x.x-.x.x-..x.xx.x.x---.x.x.",
         "r--.r.o.r--.f.o.",
         "x.....x.x.......",
         "....x.......x...",
         "x.x.x.x.x.x.x.xo",
         Wave::Square,
         0.25f,
         6000.0f,
         Wave::Square,
         false,
         0.9f,
         0.15f,
         22},
        {112.0f,
         4,
         62,
         true,
         {0, 3, 4, 0},
         "x--.x.x.x--.x...x.x.x--.x-x-x---",
         "r.r.f.r.o.r.f.r.",
         "x..x..x.x..x..x.",
         "....x.......x...",
         "x.xxx.xxx.xxx.xo",
         Wave::Saw,
         0.5f,
         2200.0f,
         Wave::Square,
         false,
         0.9f,
         0.2f,
         33},
    };
    assert(track >= 0 && track < 3);
    return RenderSong(kTracks[track]);
}

Buffer RenderBonusMusic() {
    static const Song kBonus = {140.0f,
                                8,
                                65,
                                false,
                                {0, 3, 4, 0, 5, 3, 4, 4},
                                "xxx.xxx.x-x-x.x.xxx.xxx.x---x-x-",
                                "roroforoforoforo",
                                "x...x...x...x...",
                                "....x.......x...",
                                "xxxoxxxoxxxoxxxo",
                                Wave::Square,
                                0.125f,
                                7000.0f,
                                Wave::Square,
                                false,
                                0.9f,
                                0.1f,
                                44};
    return RenderSong(kBonus);
}

Buffer RenderLobbyMusic() {
    // Calmer: slower, soft triangle lead over pad chords, a heartbeat kick and no snare.
    static const Song kLobby = {100.0f,
                                6,
                                55,
                                false,
                                {0, 3, 5, 4, 3, 4},
                                "x---x-x-x-----..x---x-x-x-------",
                                "r-------f---o---",
                                "x.......x.......",
                                "................",
                                "....o.......o...",
                                Wave::Triangle,
                                0.5f,
                                4000.0f,
                                Wave::Sine,
                                true,
                                0.6f,
                                0.3f,
                                55};
    return RenderSong(kLobby);
}

}  // namespace brakko::synth
