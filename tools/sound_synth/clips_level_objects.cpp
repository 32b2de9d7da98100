// The level objects' one-shots. The hole's two clips mirror each other (a falling swirl into a
// low plop, a spring and a rising swirl out), so a trip is heard as one movement; water is
// band-passed noise bursts over a falling bubble; the box is cardboard (a dull thud and a brush
// of paper); the vent is a metal latch, a creak of the hinge and a small clang of the grille.
#include "tools/sound_synth/clips_level_objects.h"

namespace brakko::synth {
namespace {

// A short burst of coloured noise: water, paper or air, by its band.
Tone NoiseBurst(float start, float hold, float lowHz, float highHz, float gain, uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.start = start;
    t.hold = hold;
    t.freq = kSampleRate;  // a new value every sample: white noise
    t.gain = gain;
    t.highPassHz = lowHz;
    t.lowPassHz = highHz;
    t.env = {0.004f, hold * 0.5f, 0.5f, hold};
    t.seed = seed;
    return t;
}

// A bubble: a sine whose pitch slides, the sound of an air pocket closing under water.
Tone Bubble(float start, float fromHz, float toHz, float gain) {
    Tone t;
    t.wave = Wave::Sine;
    t.start = start;
    t.hold = 0.05f;
    t.freq = fromHz;
    t.freqEnd = toHz;
    t.gain = gain;
    t.env = {0.003f, 0.04f, 0.5f, 0.06f};
    return t;
}

}  // namespace

Buffer RenderTeleportDrop() {
    Buffer out(0.9f, false);
    Tone swirl;
    swirl.wave = Wave::Triangle;
    swirl.hold = 0.4f;
    swirl.freq = 880.0f;
    swirl.freqEnd = 180.0f;
    swirl.gain = 0.4f;
    swirl.vibratoHz = 14.0f;
    swirl.vibratoSemitones = 0.8f;
    swirl.env = {0.01f, 0.1f, 0.8f, 0.12f};
    AddTone(out, swirl);
    Tone air = NoiseBurst(0.0f, 0.35f, 300.0f, 2500.0f, 0.18f, 401);
    air.lowPassEndHz = 600.0f;
    AddTone(out, air);
    Tone plop = Bubble(0.42f, 260.0f, 70.0f, 0.55f);
    plop.hold = 0.08f;
    plop.env = {0.003f, 0.08f, 0.4f, 0.15f};
    AddTone(out, plop);
    StereoRoom(out, 0.35f, 0.2f);
    return out;
}

Buffer RenderTeleportJump() {
    Buffer out(0.9f, false);
    Tone spring;
    spring.wave = Wave::Square;
    spring.duty = 0.3f;
    spring.hold = 0.06f;
    spring.freq = 140.0f;
    spring.freqEnd = 420.0f;
    spring.gain = 0.3f;
    spring.lowPassHz = 2000.0f;
    spring.env = {0.003f, 0.05f, 0.5f, 0.06f};
    AddTone(out, spring);
    Tone swirl;
    swirl.wave = Wave::Triangle;
    swirl.start = 0.05f;
    swirl.hold = 0.35f;
    swirl.freq = 200.0f;
    swirl.freqEnd = 1100.0f;
    swirl.gain = 0.4f;
    swirl.vibratoHz = 14.0f;
    swirl.vibratoSemitones = 0.8f;
    swirl.env = {0.02f, 0.1f, 0.8f, 0.15f};
    AddTone(out, swirl);
    Tone air = NoiseBurst(0.05f, 0.3f, 600.0f, 3000.0f, 0.15f, 402);
    air.highPassEndHz = 2000.0f;
    air.lowPassEndHz = 7000.0f;
    AddTone(out, air);
    StereoRoom(out, 0.35f, 0.2f);
    return out;
}

Buffer RenderPuddleSplash() {
    Buffer out(0.7f, false);
    AddTone(out, NoiseBurst(0.0f, 0.06f, 700.0f, 6000.0f, 0.5f, 411));
    Tone spray = NoiseBurst(0.02f, 0.18f, 2000.0f, 9000.0f, 0.25f, 412);
    spray.highPassEndHz = 4000.0f;
    AddTone(out, spray);
    const float bubbles[][3] = {{0.03f, 700.0f, 1400.0f},
                                {0.09f, 900.0f, 1700.0f},
                                {0.16f, 600.0f, 1200.0f},
                                {0.22f, 1000.0f, 1900.0f}};
    for (const auto& b : bubbles) {
        AddTone(out, Bubble(b[0], b[1], b[2], 0.2f));
    }
    StereoRoom(out, 0.2f, 0.12f);
    return out;
}

Buffer RenderPuddleStep() {
    Buffer out(0.3f, false);
    Tone heel = NoiseBurst(0.0f, 0.03f, 250.0f, 2500.0f, 0.45f, 421);
    AddTone(out, heel);
    Tone squelch = NoiseBurst(0.025f, 0.07f, 900.0f, 4500.0f, 0.22f, 422);
    squelch.lowPassEndHz = 2000.0f;
    AddTone(out, squelch);
    AddTone(out, Bubble(0.04f, 500.0f, 950.0f, 0.15f));
    return out;
}

Buffer RenderStealthHide() {
    Buffer out(0.6f, false);
    Tone brush = NoiseBurst(0.0f, 0.16f, 500.0f, 3500.0f, 0.22f, 431);
    brush.env = {0.06f, 0.05f, 0.8f, 0.05f};
    brush.lowPassEndHz = 1500.0f;
    AddTone(out, brush);
    Tone thud;
    thud.wave = Wave::Sine;
    thud.start = 0.17f;
    thud.hold = 0.04f;
    thud.freq = 130.0f;
    thud.freqEnd = 60.0f;
    thud.gain = 0.6f;
    thud.env = {0.002f, 0.06f, 0.3f, 0.12f};
    AddTone(out, thud);
    AddTone(out, NoiseBurst(0.17f, 0.03f, 150.0f, 1200.0f, 0.35f, 432));
    StereoRoom(out, 0.15f, 0.1f);
    return out;
}

Buffer RenderVentOpen() {
    Buffer out(1.0f, false);
    // The latch: two bright ticks.
    AddTone(out, NoiseBurst(0.0f, 0.008f, 3000.0f, 10000.0f, 0.4f, 441));
    AddTone(out, NoiseBurst(0.05f, 0.008f, 2500.0f, 9000.0f, 0.35f, 442));
    // The hinge: a rough saw that bends upward as it swings.
    Tone creak;
    creak.wave = Wave::Saw;
    creak.start = 0.08f;
    creak.hold = 0.35f;
    creak.freq = 340.0f;
    creak.freqEnd = 520.0f;
    creak.gain = 0.16f;
    creak.vibratoHz = 23.0f;
    creak.vibratoSemitones = 1.2f;
    creak.highPassHz = 400.0f;
    creak.lowPassHz = 2600.0f;
    creak.env = {0.04f, 0.1f, 0.7f, 0.08f};
    AddTone(out, creak);
    // The grille hits the wall: a short metallic ring of two inharmonic partials.
    const float partials[][2] = {{1230.0f, 0.22f}, {1873.0f, 0.14f}, {2710.0f, 0.08f}};
    for (const auto& p : partials) {
        Tone ring;
        ring.wave = Wave::Sine;
        ring.start = 0.47f;
        ring.hold = 0.01f;
        ring.freq = p[0];
        ring.gain = p[1];
        ring.env = {0.001f, 0.05f, 0.3f, 0.3f};
        AddTone(out, ring);
    }
    AddTone(out, NoiseBurst(0.47f, 0.02f, 800.0f, 5000.0f, 0.3f, 443));
    StereoRoom(out, 0.3f, 0.18f);
    return out;
}

}  // namespace brakko::synth
