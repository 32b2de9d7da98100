/*
 * Turns a few musical or physical parameters into one or more Tone descriptions and hands each to
 * AddTone, which renders into the caller's buffer. Impacts, blasts and growls layer a noise tone
 * over a pitched one from the same start time, while the note helpers emit one tone per listed
 * note. Nothing is kept between calls: noise varies only through the seed passed in, so two calls
 * with equal arguments describe equal tones.
 */
#include "tools/sound_synth/voices.h"

namespace brakko::synth {

void AddThump(Buffer& out, float start, float gain, float pitchHz, uint32_t seed) {
    Tone body;
    body.wave = Wave::Sine;
    body.start = start;
    body.hold = 0.05f;
    // The body drops an octave to pitchHz, so 60 gives a fall from 120 Hz to 60 Hz.
    body.freq = pitchHz * 2.0f;
    body.freqEnd = pitchHz;
    body.gain = gain;
    body.env = {0.002f, 0.04f, 0.3f, 0.06f};
    AddTone(out, body);

    Tone grit;
    grit.wave = Wave::Noise;
    grit.start = start;
    grit.hold = 0.03f;
    grit.freq = kSampleRate;
    grit.gain = gain * 0.6f;
    // Tying the cutoff to pitchHz keeps the grit in proportion to the body: at 120 it closes from
    // 1440 Hz to 480 Hz.
    grit.lowPassHz = pitchHz * 12.0f;
    grit.lowPassEndHz = pitchHz * 4.0f;
    grit.env = {0.001f, 0.02f, 0.3f, 0.05f};
    grit.seed = seed;
    AddTone(out, grit);
}

void AddSwoosh(Buffer& out, float start, float seconds, float gain, float fromHz, float toHz,
               uint32_t seed) {
    Tone air;
    air.wave = Wave::Noise;
    air.start = start;
    // Hold and the envelope's last time add up to `seconds`: 0.5 splits into 0.3 and 0.2.
    air.hold = seconds * 0.6f;
    air.freq = kSampleRate;
    air.gain = gain;
    // Both filters scale with the same moving frequency, so the band keeps its shape: at 1000 Hz
    // it spans 600 to 1600 Hz.
    air.lowPassHz = fromHz * 1.6f;
    air.lowPassEndHz = toHz * 1.6f;
    air.highPassHz = fromHz * 0.6f;
    air.highPassEndHz = toHz * 0.6f;
    air.env = {seconds * 0.3f, seconds * 0.3f, 0.6f, seconds * 0.4f};
    air.seed = seed;
    AddTone(out, air);
}

void AddHit(Buffer& out, float start, float gain, float pingHz, float seconds, uint32_t seed) {
    Tone tick;
    tick.wave = Wave::Noise;
    tick.start = start;
    tick.hold = 0.01f;
    tick.freq = kSampleRate;
    tick.gain = gain;
    tick.highPassHz = 1500.0f;
    tick.env = {0.0005f, 0.008f, 0.4f, 0.03f};
    tick.seed = seed;
    AddTone(out, tick);

    Tone ping;
    ping.wave = Wave::Triangle;
    ping.start = start;
    ping.hold = 0.005f;
    ping.freq = pingHz;
    // A factor of 0.97 is a sag of about half a semitone.
    ping.freqEnd = pingHz * 0.97f;
    ping.gain = gain * 0.5f;
    // Only the ping's envelope depends on `seconds`; the tick has fixed times, so a longer hit
    // rings longer without a longer contact.
    ping.env = {0.0005f, 0.004f, 1.0f, seconds};
    AddTone(out, ping);
}

void AddBlast(Buffer& out, float start, float seconds, float gain, uint32_t seed) {
    Tone roar;
    roar.wave = Wave::Noise;
    roar.start = start;
    roar.hold = seconds * 0.3f;
    roar.freq = kSampleRate;
    roar.gain = gain;
    roar.lowPassHz = 5000.0f;
    roar.lowPassEndHz = 400.0f;
    roar.env = {0.002f, seconds * 0.1f, 0.7f, seconds * 0.7f};
    roar.seed = seed;
    AddTone(out, roar);

    Tone sub;
    sub.wave = Wave::Sine;
    sub.start = start;
    sub.hold = seconds * 0.4f;
    sub.freq = 110.0f;
    sub.freqEnd = 32.0f;
    sub.gain = gain * 0.9f;
    sub.env = {0.003f, seconds * 0.1f, 0.6f, seconds * 0.5f};
    AddTone(out, sub);
}

void AddGrowl(Buffer& out, float start, float seconds, float fromHz, float toHz, float gain,
              uint32_t seed) {
    Tone buzz;
    buzz.wave = Wave::Saw;
    buzz.start = start;
    buzz.hold = seconds * 0.7f;
    buzz.freq = fromHz;
    buzz.freqEnd = toHz;
    buzz.gain = gain;
    buzz.vibratoHz = 23.0f;  // fast wobble reads as a rough throat
    buzz.vibratoSemitones = 1.2f;
    // The multiple shrinks from 8 to 5, so a falling growl also loses overtones: 100 to 60 Hz
    // closes the filter from 800 to 300 Hz.
    buzz.lowPassHz = fromHz * 8.0f;
    buzz.lowPassEndHz = toHz * 5.0f;
    buzz.env = {seconds * 0.1f, seconds * 0.2f, 0.8f, seconds * 0.3f};
    AddTone(out, buzz);

    Tone breath;
    breath.wave = Wave::Noise;
    breath.start = start;
    breath.hold = seconds * 0.7f;
    breath.freq = kSampleRate;
    breath.gain = gain * 0.5f;
    breath.lowPassHz = 2500.0f;
    breath.lowPassEndHz = 900.0f;
    breath.highPassHz = 300.0f;
    // Sharing the buzz's envelope, with an equal hold, makes both layers swell and fade as one.
    breath.env = buzz.env;
    breath.seed = seed;
    AddTone(out, breath);
}

void AddChomp(Buffer& out, float start, float gain, uint32_t seed) {
    Tone crunch;
    crunch.wave = Wave::Noise;
    crunch.start = start;
    crunch.hold = 0.04f;
    crunch.freq = 5000.0f;
    crunch.gain = gain;
    crunch.lowPassHz = 3500.0f;
    crunch.lowPassEndHz = 1200.0f;
    crunch.env = {0.001f, 0.02f, 0.6f, 0.06f};
    crunch.seed = seed;
    AddTone(out, crunch);
    // The next seed gives the knock's grit different noise from the crunch, so a chomp seeded 7
    // uses both 7 and 8.
    AddThump(out, start, gain * 0.8f, 120.0f, seed + 1);
}

void AddArpeggio(Buffer& out, float start, std::initializer_list<float> notes, float step,
                 float hold, Wave wave, float gain, float duty) {
    // Start times advance by `step` whatever `hold` is, so notes overlap when `hold` exceeds it;
    // an empty list adds nothing.
    float at = start;
    for (float note : notes) {
        Tone t;
        t.wave = wave;
        t.start = at;
        t.hold = hold;
        t.freq = NoteHz(note);
        t.gain = gain;
        t.duty = duty;
        t.env = {0.003f, 0.04f, 0.6f, 0.06f};
        AddTone(out, t);
        at += step;
    }
}

void AddChord(Buffer& out, float start, float hold, std::initializer_list<float> notes, Wave wave,
              float gain, const Envelope& env) {
    for (float note : notes) {
        Tone t;
        t.wave = wave;
        t.start = start;
        t.hold = hold;
        t.freq = NoteHz(note);
        // Each note gets the full gain, not a share, so adding notes makes the chord louder.
        t.gain = gain;
        t.env = env;
        AddTone(out, t);
    }
}

}  // namespace brakko::synth
