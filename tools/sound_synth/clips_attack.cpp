// Attack sounds: one per weapon family, the monsters' attacks and the bosses'. A swing is air
// first and contact after, so most attacks are a swoosh followed by a hit.
#include <cassert>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/voices.h"

namespace brakko::synth {
namespace {

// Mixes only the air of an attack; the caller adds any contact to the returned buffer. The buffer
// runs 0.25 s past the sweep to leave room for that hit: Blunt's 0.2 s swing gives 0.45 s, and its
// contact lands at 0.17 s.
Buffer Swing(float seconds, float fromHz, float toHz, float gain, uint32_t seed) {
    Buffer out(seconds + 0.25f, false);
    AddSwoosh(out, 0.0f, seconds, gain, fromHz, toHz, seed);
    return out;
}

// A shot: a bright crack whose low pass closes fast, over a low punch.
void AddShot(Buffer& out, float start, float seconds, float gain, uint32_t seed) {
    Tone crack;
    crack.wave = Wave::Noise;
    crack.start = start;
    // Hold and release are fractions that add up to the whole: for the Gun's 0.3 s the hold is
    // 0.06 s and the release 0.24 s. Change one and the other must follow, or `seconds` stops
    // being the length of the crack.
    crack.hold = seconds * 0.2f;
    crack.freq = kSampleRate;
    crack.gain = gain;
    crack.lowPassHz = 8000.0f;
    crack.lowPassEndHz = 700.0f;
    crack.env = {0.0005f, seconds * 0.1f, 0.5f, seconds * 0.8f};
    crack.seed = seed;
    AddTone(out, crack);
    // The punch scales with the crack (gain 0.8 gives 0.64) and takes the next seed, so a shot
    // uses two seeds: 241 and 242 for the Gun.
    AddThump(out, start, gain * 0.8f, 70.0f, seed + 1);
}

// One tone whose pitch slides from `fromHz` to `toHz`, falling for a laser and rising for a pop.
// The extra 0.15 s holds the 0.1 s release with a little silence after it. It takes no seed, as
// its callers pass only pitched waves.
Buffer Pew(float fromHz, float toHz, float seconds, Wave wave) {
    Buffer out(seconds + 0.15f, false);
    Tone pew;
    pew.wave = wave;
    pew.hold = seconds;
    pew.freq = fromHz;
    pew.freqEnd = toHz;
    pew.gain = 0.4f;
    pew.duty = 0.25f;
    pew.env = {0.002f, 0.03f, 0.7f, 0.1f};
    AddTone(out, pew);
    return out;
}

}  // namespace

// Each case builds and returns its own buffer, so the length can suit the weapon. The fixed seeds
// keep a clip identical from run to run; changing one changes that clip's noise.
Buffer RenderAttack(AttackFamily family) {
    switch (family) {
        case AttackFamily::Blunt: {
            Buffer out = Swing(0.2f, 300.0f, 900.0f, 0.4f, 201);
            // The contact comes 0.03 s before the swoosh ends, so the air runs into the blow
            // without a gap.
            AddThump(out, 0.17f, 0.8f, 75.0f, 202);
            AddHit(out, 0.17f, 0.3f, 400.0f, 0.05f, 203);
            return out;
        }
        case AttackFamily::Knife: {
            Buffer out = Swing(0.12f, 2000.0f, 6000.0f, 0.5f, 211);
            AddHit(out, 0.1f, 0.25f, 3200.0f, 0.08f, 212);
            return out;
        }
        case AttackFamily::Sword: {
            // Room for the blade's ring to die away after the contact.
            Buffer out(0.8f, false);
            // Swing would make this buffer 0.26 + 0.25 = 0.51 s, leaving 0.29 s after the hit at
            // 0.22 s; the 0.8 s buffer leaves 0.58 s.
            AddSwoosh(out, 0.0f, 0.26f, 0.5f, 1200.0f, 4500.0f, 221);
            AddHit(out, 0.22f, 0.3f, 1900.0f, 0.25f, 222);
            return out;
        }
        case AttackFamily::LaserSword: {
            Buffer out(0.7f, false);
            Tone hum;
            hum.wave = Wave::Saw;
            hum.hold = 0.35f;
            hum.freq = 110.0f;
            hum.freqEnd = 230.0f;
            hum.gain = 0.35f;
            // At 40 Hz the pitch wobble is too fast to follow as vibrato and is heard as a rough
            // buzz.
            hum.vibratoHz = 40.0f;
            hum.vibratoSemitones = 0.6f;
            hum.lowPassHz = 1800.0f;
            hum.env = {0.01f, 0.1f, 0.8f, 0.2f};
            AddTone(out, hum);
            AddSwoosh(out, 0.0f, 0.3f, 0.3f, 1500.0f, 5000.0f, 231);
            return out;
        }
        case AttackFamily::Gun: {
            Buffer out(0.5f, false);
            AddShot(out, 0.0f, 0.3f, 0.8f, 241);
            return out;
        }
        case AttackFamily::Shotgun: {
            Buffer out(0.9f, false);
            // The crack lasts 0.1 s of hold plus 0.4 s of release, so it is over at 0.5 s, just as
            // the pump begins.
            AddShot(out, 0.0f, 0.5f, 0.9f, 251);
            AddBlast(out, 0.0f, 0.35f, 0.4f, 252);
            AddHit(out, 0.5f, 0.25f, 900.0f, 0.04f, 253);  // the pump
            AddHit(out, 0.6f, 0.25f, 700.0f, 0.04f, 254);
            return out;
        }
        case AttackFamily::LaserGun:
            return Pew(1900.0f, 280.0f, 0.16f, Wave::Square);
        case AttackFamily::ToyGun: {
            Buffer out = Pew(380.0f, 900.0f, 0.05f, Wave::Sine);       // the pop
            AddSwoosh(out, 0.03f, 0.2f, 0.35f, 1500.0f, 800.0f, 261);  // the squirt
            return out;
        }
        case AttackFamily::Launcher: {
            Buffer out(1.0f, false);
            // The order is reversed here: the kick of the launch comes first and the air follows
            // as the projectile leaves.
            AddThump(out, 0.0f, 0.8f, 55.0f, 271);
            AddSwoosh(out, 0.02f, 0.6f, 0.6f, 500.0f, 3000.0f, 272);
            return out;
        }
        case AttackFamily::Throw:
            return Swing(0.3f, 400.0f, 1500.0f, 0.55f, 281);
        case AttackFamily::Bite: {
            Buffer out(0.4f, false);
            AddChomp(out, 0.0f, 0.6f, 291);
            AddChomp(out, 0.12f, 0.5f, 293);
            return out;
        }
        case AttackFamily::Blower: {
            Buffer out(0.9f, false);
            // The air and the motor stop together: the swoosh lasts 0.65 s, and the motor holds
            // 0.5 s and releases for 0.15 s. Change the two lengths as a pair.
            AddSwoosh(out, 0.0f, 0.65f, 0.5f, 1500.0f, 2500.0f, 301);
            Tone motor;
            motor.wave = Wave::Saw;
            motor.hold = 0.5f;
            motor.freq = 170.0f;
            motor.freqEnd = 190.0f;
            motor.gain = 0.15f;
            motor.lowPassHz = 900.0f;
            motor.env = {0.05f, 0.1f, 0.8f, 0.15f};
            AddTone(out, motor);
            return out;
        }
        case AttackFamily::Trap: {
            Buffer out = Pew(320.0f, 70.0f, 0.25f, Wave::Triangle);  // the spring's twang
            // A trap has no swing, so the metallic snap sounds at zero, together with the start of
            // the twang.
            AddHit(out, 0.0f, 0.6f, 2100.0f, 0.06f, 311);
            return out;
        }
        case AttackFamily::Trumpet: {
            Buffer out(0.65f, false);
            Tone honk;
            honk.wave = Wave::Saw;
            honk.hold = 0.35f;
            honk.freq = NoteHz(58);
            honk.gain = 0.4f;
            honk.vibratoHz = 6.0f;
            honk.vibratoSemitones = 0.25f;
            // The low pass opens during the note, the reverse of a shot's, so the honk starts
            // muffled and brightens like a blown horn.
            honk.lowPassHz = 600.0f;
            honk.lowPassEndHz = 2200.0f;
            honk.env = {0.03f, 0.05f, 0.8f, 0.12f};
            AddTone(out, honk);
            return out;
        }
        case AttackFamily::Swat: {
            Buffer out = Swing(0.1f, 1500.0f, 4000.0f, 0.4f, 321);
            AddHit(out, 0.09f, 0.6f, 1200.0f, 0.02f, 322);  // the slap
            return out;
        }
        case AttackFamily::Monster: {
            Buffer out(0.9f, false);
            AddGrowl(out, 0.0f, 0.5f, 95.0f, 75.0f, 0.4f, 331);
            AddSwoosh(out, 0.2f, 0.25f, 0.35f, 500.0f, 1800.0f, 332);
            return out;
        }
    }
    // Reached only by a value without a case, such as a family newly added to the enum. With
    // asserts compiled out, the caller gets a 0.1 s buffer with nothing mixed in.
    assert(false && "unknown attack family");
    return Buffer(0.1f, false);
}

// Higher variants growl longer and higher: variant 0 lasts 0.45 s and falls from 75 to 60 Hz,
// variant 3 lasts 0.6 s and falls from 120 to 90 Hz. Variants 0 to 2 end in a swipe, variant 3 in
// a bite.
Buffer RenderHuggyAttack(int variant) {
    assert(variant >= 0 && variant <= 3);
    const float v = float(variant);
    Buffer out(1.0f, false);
    AddGrowl(out, 0.0f, 0.45f + 0.05f * v, 75.0f + 15.0f * v, 60.0f + 10.0f * v, 0.4f,
             341 + uint32_t(variant));
    if (variant == 3) {
        // The four growls use seeds 341 to 344, so the other layers start at 345.
        AddChomp(out, 0.3f, 0.6f, 345);
    } else {
        // The swipe lengthens by 0.05 s per variant and the thump moves back by the same amount,
        // so the blow lands as the swoosh ends: at 0.4 s for variant 0 and 0.5 s for variant 2.
        AddSwoosh(out, 0.2f, 0.2f + 0.05f * v, 0.4f, 400.0f + 300.0f * v, 2000.0f, 346);
        AddThump(out, 0.4f + 0.05f * v, 0.5f, 65.0f, 347);
    }
    return out;
}

Buffer RenderBunnyAttack() {
    Buffer out(0.7f, false);
    Tone boing;
    boing.wave = Wave::Sine;
    boing.hold = 0.2f;
    boing.freq = 260.0f;
    boing.freqEnd = 780.0f;
    boing.gain = 0.4f;
    boing.vibratoHz = 14.0f;
    boing.vibratoSemitones = 1.0f;
    boing.env = {0.005f, 0.05f, 0.8f, 0.1f};
    AddTone(out, boing);
    // The chomp falls in the boing's release, which runs from 0.2 to 0.3 s, so the leap leads into
    // the bite.
    AddChomp(out, 0.25f, 0.6f, 351);
    return out;
}

Buffer RenderCyclopsAttack(int variant) {
    assert(variant >= 0 && variant <= 2);
    Buffer out(1.6f, false);
    // All variants share the 1.6 s buffer, so a new or longer layer must still fit in it. Variant
    // 2 is handled by the default.
    switch (variant) {
        case 0:  // club swing
            AddGrowl(out, 0.0f, 0.6f, 70.0f, 55.0f, 0.35f, 361);
            AddSwoosh(out, 0.25f, 0.4f, 0.5f, 200.0f, 900.0f, 362);
            AddThump(out, 0.62f, 1.0f, 42.0f, 363);
            break;
        case 1:  // double stomp
            AddThump(out, 0.1f, 1.0f, 40.0f, 364);
            AddThump(out, 0.45f, 1.0f, 38.0f, 365);
            // The blast starts with the second stomp, which makes that one the heavier although
            // both thumps have the same gain.
            AddBlast(out, 0.45f, 0.6f, 0.3f, 366);
            break;
        default:  // roar and slam
            AddGrowl(out, 0.0f, 0.9f, 85.0f, 60.0f, 0.45f, 367);
            AddThump(out, 0.85f, 1.0f, 40.0f, 368);
            break;
    }
    return out;
}

Buffer RenderCyclopsDie() {
    Buffer out(2.8f, false);
    AddGrowl(out, 0.0f, 1.4f, 110.0f, 38.0f, 0.45f, 371);
    AddThump(out, 1.3f, 1.0f, 35.0f, 372);  // the body hits the ground
    AddBlast(out, 1.3f, 1.2f, 0.35f, 373);
    // Reverb works on what is already in the buffer, so it comes after every layer. The blast ends
    // at 2.5 s, which leaves 0.3 s for the tail.
    Reverb(out, 0.6f, 0.2f);
    return out;
}

Buffer RenderCyclopsFootstep() {
    Buffer out(0.8f, false);
    AddThump(out, 0.0f, 1.0f, 38.0f, 381);
    Tone rumble;
    rumble.wave = Wave::Noise;
    rumble.hold = 0.1f;
    rumble.freq = kSampleRate;
    rumble.gain = 0.4f;
    rumble.lowPassHz = 300.0f;
    rumble.lowPassEndHz = 120.0f;
    rumble.env = {0.005f, 0.05f, 0.6f, 0.5f};
    rumble.seed = 382;
    AddTone(out, rumble);
    return out;
}

Buffer RenderDragonAttack(int variant) {
    assert(variant >= 0 && variant <= 1);
    Buffer out(1.8f, false);
    if (variant == 0) {  // fire breath: a roar into a long roaring flame
        AddGrowl(out, 0.0f, 0.4f, 160.0f, 120.0f, 0.35f, 391);
        Tone flame;
        flame.wave = Wave::Noise;
        flame.start = 0.2f;
        flame.hold = 0.9f;
        flame.freq = kSampleRate;
        flame.gain = 0.6f;
        flame.lowPassHz = 1200.0f;
        // The flame brightens as it grows, while its 250 Hz high pass leaves the bottom to the
        // growl, which moves between 160 and 120 Hz. It starts under the growl's second half and
        // ends at 0.2 + 0.9 + 0.45 = 1.55 s, inside the 1.8 s buffer.
        flame.lowPassEndHz = 3500.0f;
        flame.highPassHz = 250.0f;
        flame.env = {0.1f, 0.2f, 0.8f, 0.45f};
        flame.seed = 392;
        AddTone(out, flame);
    } else {  // snapping bite
        AddGrowl(out, 0.0f, 0.7f, 150.0f, 105.0f, 0.45f, 393);
        AddChomp(out, 0.55f, 0.8f, 394);
    }
    return out;
}

Buffer RenderDragonDie() {
    Buffer out(3.0f, false);
    Tone screech;
    screech.wave = Wave::Saw;
    screech.hold = 1.6f;
    screech.freq = 820.0f;
    screech.freqEnd = 140.0f;
    screech.gain = 0.3f;
    screech.vibratoHz = 9.0f;
    screech.vibratoSemitones = 0.8f;
    screech.lowPassHz = 3500.0f;
    screech.lowPassEndHz = 700.0f;
    screech.env = {0.05f, 0.3f, 0.8f, 0.6f};
    AddTone(out, screech);
    AddGrowl(out, 0.1f, 1.8f, 140.0f, 50.0f, 0.35f, 401);
    // The fall comes as the growl ends (0.1 + 1.8 = 1.9 s), while the screech is still in its
    // release until 2.2 s.
    AddThump(out, 1.9f, 0.9f, 36.0f, 402);
    Reverb(out, 0.7f, 0.25f);
    return out;
}

}  // namespace brakko::synth
