// World effects: steps, explosions, breaking props and the bonus powers.
#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/voices.h"

namespace brakko::synth {
namespace {

// Debris: `count` small hits of random pitch scattered over `seconds` from `start`.
void AddDebris(Buffer& out, float start, float seconds, int count, float gain, uint32_t seed) {
    // The draws are taken in a fixed order, and `at` and `ping` are drawn in statements of their
    // own because C++ leaves the order of evaluating call arguments open. Reordering them changes
    // every clip with debris.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Two draws of 0.5 put a hit a quarter of the way in: for the mine, 0.1 + 0.8 * 0.25 = 0.3
        // s.
        const float at = start + seconds * rng.Unit() * rng.Unit();  // denser early
        const float ping = 600.0f + 2400.0f * rng.Unit();
        // Each piece has its own seed after the scatter's: 83 with 12 pieces uses 84 to 95.
        AddHit(out, at, gain * (0.4f + 0.6f * rng.Unit()), ping, 0.05f, seed + 1 + uint32_t(i));
    }
}

}  // namespace

Buffer RenderFootstepLoop() {
    // Two steps, left and right, a little different; the loop repeats them.
    Buffer out(0.76f, true);
    AddThump(out, 0.0f, 0.6f, 90.0f, 71);
    // The second step sits at exactly half of the 0.76 s loop, so the pace stays even across the
    // repeat. Change both numbers together.
    AddThump(out, 0.38f, 0.55f, 80.0f, 72);
    Tone scuff;
    scuff.wave = Wave::Noise;
    scuff.hold = 0.04f;
    scuff.freq = kSampleRate;
    scuff.gain = 0.12f;
    scuff.highPassHz = 1200.0f;
    scuff.lowPassHz = 5000.0f;
    scuff.env = {0.005f, 0.02f, 0.5f, 0.05f};
    scuff.start = 0.01f;
    scuff.seed = 73;
    AddTone(out, scuff);
    // The same scuff is reused 0.01 s after the second thump; only its place and seed change, so
    // the two steps are not identical noise.
    scuff.start = 0.39f;
    scuff.seed = 74;
    AddTone(out, scuff);
    return out;
}

Buffer RenderMineExplode() {
    Buffer out(1.9f, false);
    AddHit(out, 0.0f, 0.4f, 1800.0f, 0.04f, 81);  // the trigger click
    // The blast waits 0.06 s so that the click is heard on its own first.
    AddBlast(out, 0.06f, 1.6f, 0.9f, 82);
    AddDebris(out, 0.1f, 0.8f, 12, 0.2f, 83);
    return out;
}

Buffer RenderObjectExploded() {
    Buffer out(1.5f, false);
    AddBlast(out, 0.0f, 1.2f, 0.8f, 91);
    AddDebris(out, 0.05f, 1.0f, 18, 0.25f, 92);
    return out;
}

Buffer RenderFireExtinguished() {
    // A hiss that thins out as the flame dies.
    Buffer out(1.1f, false);
    Tone hiss;
    hiss.wave = Wave::Noise;
    hiss.hold = 0.6f;
    hiss.freq = kSampleRate;
    hiss.gain = 0.5f;
    hiss.highPassHz = 1500.0f;
    // Both edges of the band close in, from 1500-9000 Hz to 3500-5000 Hz, which thins the hiss
    // while its level also falls.
    hiss.highPassEndHz = 3500.0f;
    hiss.lowPassHz = 9000.0f;
    hiss.lowPassEndHz = 5000.0f;
    hiss.env = {0.02f, 0.2f, 0.6f, 0.4f};
    hiss.seed = 101;
    AddTone(out, hiss);
    // The copy keeps the hiss's timing and envelope, so both fade together. The end cutoffs are
    // reset below so that the hiss's sweeps do not carry over.
    Tone crackle = hiss;
    crackle.freq = 900.0f;  // slower random steps crackle instead of hissing
    crackle.gain = 0.2f;
    crackle.highPassHz = 400.0f;
    crackle.highPassEndHz = 0.0f;
    crackle.lowPassHz = 3000.0f;
    crackle.lowPassEndHz = 0.0f;
    crackle.seed = 102;
    AddTone(out, crackle);
    return out;
}

Buffer RenderBadBoy() {
    // A mocking "ha-ha-ha-ha" falling in pitch: buzzy syllables through a vowel-like filter.
    Buffer out(1.3f, false);
    for (int i = 0; i < 5; ++i) {
        Tone ha;
        ha.wave = Wave::Saw;
        // Syllables start 0.17 s apart and last 0.15 s with their release, leaving a short gap
        // that keeps them distinct. The fifth starts at 0.68 s and 230 Hz and ends by 0.83 s,
        // leaving the rest of the buffer to the reverb.
        ha.start = 0.17f * float(i);
        ha.hold = 0.09f;
        ha.freq = 330.0f - 25.0f * float(i);
        ha.freqEnd = ha.freq * 0.9f;
        ha.gain = 0.45f;
        ha.lowPassHz = 1400.0f;
        ha.lowPassEndHz = 700.0f;
        ha.highPassHz = 200.0f;
        ha.env = {0.01f, 0.03f, 0.7f, 0.06f};
        AddTone(out, ha);
    }
    Reverb(out, 0.3f, 0.2f);
    return out;
}

Buffer RenderFreeze() {
    // Ice forming: a cold high cluster with crackles, sinking a little.
    Buffer out(1.6f, false);
    const float cluster[] = {88, 91, 95, 98};
    for (int i = 0; i < 4; ++i) {
        Tone bell;
        bell.wave = Wave::Sine;
        bell.start = 0.04f * float(i);
        bell.hold = 0.5f;
        bell.freq = NoteHz(cluster[i]);
        bell.freqEnd = NoteHz(cluster[i] - 2.0f);
        bell.gain = 0.2f;
        // Each bell wobbles at its own rate, 7 to 10 Hz, so the cluster shimmers instead of
        // pulsing as one.
        bell.vibratoHz = 7.0f + float(i);
        bell.vibratoSemitones = 0.15f;
        bell.env = {0.01f, 0.2f, 0.5f, 0.7f};
        AddTone(out, bell);
    }
    AddSwoosh(out, 0.0f, 0.6f, 0.3f, 5000.0f, 1500.0f, 111);
    AddDebris(out, 0.05f, 0.9f, 16, 0.12f, 112);
    // The echo comes last so that it repeats the bells, the air and the crackles alike.
    Echo(out, 0.07f, 0.4f, 0.3f);
    return out;
}

Buffer RenderLightning() {
    Buffer out(2.2f, false);
    Tone crack;
    crack.wave = Wave::Noise;
    crack.hold = 0.06f;
    crack.freq = kSampleRate;
    crack.gain = 0.9f;
    crack.highPassHz = 800.0f;
    crack.env = {0.0005f, 0.03f, 0.6f, 0.1f};
    crack.seed = 121;
    AddTone(out, crack);
    Tone zap;  // the electric sizzle of the bolt
    zap.wave = Wave::Square;
    zap.hold = 0.12f;
    zap.freq = 1800.0f;
    zap.freqEnd = 120.0f;
    zap.gain = 0.2f;
    zap.duty = 0.3f;
    zap.env = {0.001f, 0.05f, 0.6f, 0.08f};
    AddTone(out, zap);
    Tone rumble;
    rumble.wave = Wave::Noise;
    rumble.start = 0.05f;
    rumble.hold = 0.6f;
    rumble.freq = kSampleRate;
    rumble.gain = 0.9f;
    rumble.lowPassHz = 600.0f;
    rumble.lowPassEndHz = 150.0f;
    // The long release is the thunder rolling away: 0.05 + 0.6 + 1.3 = 1.95 s, within the 2.2 s
    // buffer.
    rumble.env = {0.05f, 0.3f, 0.6f, 1.3f};
    rumble.seed = 122;
    AddTone(out, rumble);
    return out;
}

Buffer RenderSlomo() {
    // Time slowing: everything slides down together.
    Buffer out(1.4f, false);
    Tone fall;
    fall.wave = Wave::Saw;
    fall.hold = 1.0f;
    fall.freq = 700.0f;
    fall.freqEnd = 90.0f;
    fall.gain = 0.3f;
    fall.lowPassHz = 3000.0f;
    fall.lowPassEndHz = 400.0f;
    fall.env = {0.02f, 0.2f, 0.8f, 0.3f};
    AddTone(out, fall);
    Tone under = fall;
    under.wave = Wave::Sine;
    // Both ends are half of the saw's, so this layer stays an octave below it all the way down.
    under.freq = 350.0f;
    under.freqEnd = 45.0f;
    under.gain = 0.4f;
    under.lowPassHz = 0.0f;
    AddTone(out, under);
    AddSwoosh(out, 0.0f, 1.1f, 0.35f, 3000.0f, 300.0f, 131);
    Reverb(out, 0.6f, 0.3f);
    return out;
}

Buffer RenderBreakSmall() {
    Buffer out(0.6f, false);
    AddHit(out, 0.0f, 0.6f, 900.0f, 0.06f, 141);
    AddDebris(out, 0.01f, 0.35f, 8, 0.3f, 142);
    return out;
}

Buffer RenderBreakBig() {
    Buffer out(1.1f, false);
    AddThump(out, 0.0f, 0.7f, 60.0f, 151);
    AddHit(out, 0.0f, 0.5f, 500.0f, 0.1f, 152);
    AddDebris(out, 0.02f, 0.8f, 20, 0.3f, 153);
    Tone crunch;
    crunch.wave = Wave::Noise;
    crunch.hold = 0.15f;
    // For noise this is how often a new random value is drawn: coarser than the white noise used
    // elsewhere, finer than the 900 Hz crackle of the extinguished fire.
    crunch.freq = 6000.0f;
    crunch.gain = 0.4f;
    crunch.lowPassHz = 3000.0f;
    crunch.lowPassEndHz = 600.0f;
    crunch.env = {0.002f, 0.05f, 0.5f, 0.3f};
    crunch.seed = 154;
    AddTone(out, crunch);
    return out;
}

}  // namespace brakko::synth
