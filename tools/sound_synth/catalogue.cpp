/*
 * Holds the table of sound clips and turns it into WAV files. A row ties a file name to a length
 * class, a peak level and a render function. RenderClip calls that function and masters the
 * samples as a loop or a one-shot; WriteClips does this for the whole table, encodes each result
 * and writes it to a folder. RangeOf states the bounds of a length class and whether its clips
 * loop, and RenderClip checks the renderer against it.
 */
#include "tools/sound_synth/catalogue.h"

#include <cassert>
#include <fstream>
#include <system_error>

#include "tools/sound_synth/clips.h"
#include "tools/sound_synth/clips_boss_wings.h"
#include "tools/sound_synth/clips_fire.h"
#include "tools/sound_synth/clips_level_objects.h"
#include "tools/sound_synth/master.h"
#include "tools/sound_synth/wav.h"

namespace brakko::synth {
namespace {

using L = ClipLength;
using A = AttackFamily;

// Renderers with an argument, as plain functions for the table.
template <AttackFamily F>
Buffer Attack() {
    return RenderAttack(F);
}
// RenderClip calls a row's function with no arguments, so the index is fixed as a template
// argument: SingleKill<2> is a function of its own that calls RenderSingleKill(2).
template <int N>
Buffer SingleKill() {
    return RenderSingleKill(N);
}
template <int N>
Buffer MultiKill() {
    return RenderMultiKill(N);
}
// Counts from 0 while the file names count from 1, so Huggy<0> belongs to huggy_attack_1.wav.
template <int N>
Buffer Huggy() {
    return RenderHuggyAttack(N);
}
template <int N>
Buffer Cyclops() {
    return RenderCyclopsAttack(N);
}
template <int N>
Buffer Dragon() {
    return RenderDragonAttack(N);
}
template <int N>
Buffer Match() {
    return RenderMatchMusic(N);
}

// A row given StepLoop or MusicLoop needs a renderer whose buffer wraps, and the other classes
// need one whose buffer does not. File names must be unique, as a repeated one would overwrite the
// earlier clip.
const ClipSpec kClips[] = {
    {"click.wav", L::Click, 0.6f, RenderClick},
    {"footstep_loop.wav", L::StepLoop, 0.3f, RenderFootstepLoop},
    {"revive.wav", L::Medium, 0.8f, RenderRevive},
    {"reward.wav", L::Medium, 0.8f, RenderReward},
    {"spin_wheel.wav", L::Medium, 0.6f, RenderSpinWheel},
    {"start_crewmate.wav", L::Medium, 0.8f, RenderStartCrewmate},
    {"start_zezidera.wav", L::Medium, 0.85f, RenderStartZezidera},
    {"win.wav", L::Medium, 0.85f, RenderWin},
    {"lose.wav", L::Medium, 0.8f, RenderLose},
    {"over_time.wav", L::Short, 0.6f, RenderOverTime},
    {"collect_coin.wav", L::Short, 0.55f, RenderCollectCoin},
    {"collect_speed.wav", L::Short, 0.65f, RenderCollectSpeed},
    {"kill_good.wav", L::Medium, 0.8f, SingleKill<0>},
    {"kill_great.wav", L::Medium, 0.8f, SingleKill<1>},
    {"kill_perfect.wav", L::Medium, 0.8f, SingleKill<2>},
    {"kill_total.wav", L::Medium, 0.8f, SingleKill<3>},
    {"kill_double.wav", L::Medium, 0.85f, MultiKill<0>},
    {"kill_multi.wav", L::Medium, 0.85f, MultiKill<1>},
    {"kill_ultra.wav", L::Medium, 0.85f, MultiKill<2>},
    {"mine_explode.wav", L::Medium, 0.95f, RenderMineExplode},
    {"object_exploded.wav", L::Medium, 0.9f, RenderObjectExploded},
    {"fire_extinguished.wav", L::Short, 0.6f, RenderFireExtinguished},
    {"extinguisher_spray.wav", L::StepLoop, 0.3f, RenderExtinguisherSpray},
    {"bad_boy.wav", L::Medium, 0.75f, RenderBadBoy},
    {"freeze.wav", L::Medium, 0.75f, RenderFreeze},
    {"lightning.wav", L::Medium, 0.95f, RenderLightning},
    {"slomo.wav", L::Medium, 0.75f, RenderSlomo},
    {"break_small.wav", L::Short, 0.7f, RenderBreakSmall},
    {"break_big.wav", L::Short, 0.85f, RenderBreakBig},
    {"attack_blunt.wav", L::Short, 0.8f, Attack<A::Blunt>},
    {"attack_knife.wav", L::Short, 0.65f, Attack<A::Knife>},
    {"attack_sword.wav", L::Short, 0.7f, Attack<A::Sword>},
    {"attack_laser_sword.wav", L::Short, 0.7f, Attack<A::LaserSword>},
    {"attack_gun.wav", L::Short, 0.85f, Attack<A::Gun>},
    {"attack_shotgun.wav", L::Short, 0.9f, Attack<A::Shotgun>},
    {"attack_laser_gun.wav", L::Short, 0.6f, Attack<A::LaserGun>},
    {"attack_toy_gun.wav", L::Short, 0.6f, Attack<A::ToyGun>},
    {"attack_launcher.wav", L::Short, 0.85f, Attack<A::Launcher>},
    {"attack_throw.wav", L::Short, 0.65f, Attack<A::Throw>},
    {"attack_bite.wav", L::Short, 0.75f, Attack<A::Bite>},
    {"attack_blower.wav", L::Short, 0.6f, Attack<A::Blower>},
    {"attack_trap.wav", L::Short, 0.7f, Attack<A::Trap>},
    {"attack_trumpet.wav", L::Short, 0.7f, Attack<A::Trumpet>},
    {"attack_swat.wav", L::Short, 0.7f, Attack<A::Swat>},
    {"attack_monster.wav", L::Short, 0.8f, Attack<A::Monster>},
    {"huggy_attack_1.wav", L::Short, 0.8f, Huggy<0>},
    {"huggy_attack_2.wav", L::Short, 0.8f, Huggy<1>},
    {"huggy_attack_3.wav", L::Short, 0.8f, Huggy<2>},
    {"huggy_attack_4.wav", L::Short, 0.8f, Huggy<3>},
    {"bunny_attack.wav", L::Short, 0.7f, RenderBunnyAttack},
    {"cyclops_attack_1.wav", L::Medium, 0.9f, Cyclops<0>},
    {"cyclops_attack_2.wav", L::Medium, 0.9f, Cyclops<1>},
    {"cyclops_attack_3.wav", L::Medium, 0.9f, Cyclops<2>},
    {"cyclops_die.wav", L::Medium, 0.9f, RenderCyclopsDie},
    {"cyclops_footstep.wav", L::Short, 0.85f, RenderCyclopsFootstep},
    {"dragon_attack_1.wav", L::Medium, 0.9f, Dragon<0>},
    {"dragon_attack_2.wav", L::Medium, 0.9f, Dragon<1>},
    {"dragon_die.wav", L::Medium, 0.9f, RenderDragonDie},
    {"dragon_wings.wav", L::StepLoop, 0.35f, RenderDragonWings},
    {"teleport_drop.wav", L::Short, 0.75f, RenderTeleportDrop},
    {"teleport_jump.wav", L::Short, 0.75f, RenderTeleportJump},
    {"puddle_splash.wav", L::Short, 0.7f, RenderPuddleSplash},
    {"puddle_step.wav", L::Short, 0.5f, RenderPuddleStep},
    {"stealth_hide.wav", L::Short, 0.65f, RenderStealthHide},
    {"vent_open.wav", L::Short, 0.75f, RenderVentOpen},
    {"bgm_1.wav", L::MusicLoop, 0.45f, Match<0>},
    {"bgm_2.wav", L::MusicLoop, 0.4f, Match<1>},
    {"bgm_3.wav", L::MusicLoop, 0.38f, Match<2>},
    {"bgm_bonus.wav", L::MusicLoop, 0.45f, RenderBonusMusic},
    {"bgm_lobby.wav", L::MusicLoop, 0.4f, RenderLobbyMusic},
};

}  // namespace

// Gives the lower and upper bound of a class and whether it loops. Short and Medium overlap from
// 0.3 to 1.2, so a clip's class cannot be told from its length alone.
LengthRange RangeOf(ClipLength length) {
    switch (length) {
        case ClipLength::Click:
            return {0.01f, 0.2f, false};
        case ClipLength::Short:
            return {0.1f, 1.2f, false};
        case ClipLength::Medium:
            return {0.3f, 3.5f, false};
        case ClipLength::StepLoop:
            return {0.4f, 2.0f, true};
        case ClipLength::MusicLoop:
            return {60.0f, 90.0f, true};
    }
    // Reached only by a value outside the listed cases. The switch has no default, so compilers
    // can warn when a new class is not handled.
    assert(false && "unknown clip length");
    return {0.0f, 0.0f, false};
}

// A view of the static table, not a copy; it stays valid while the program runs.
std::span<const ClipSpec> Clips() {
    return kClips;
}

Buffer RenderClip(const ClipSpec& clip) {
    Buffer out = clip.render();
    // Catches a row whose length class disagrees with its renderer. With asserts off, the buffer's
    // own flag alone decides how it is mastered.
    assert(out.wraps == RangeOf(clip.length).loops);
    if (out.wraps) {
        MasterLoop(out, clip.peak);
    } else {
        MasterOneShot(out);
    }
    return out;
}

// Stops at the first failure and sets error; clips already written stay in the folder, and
// totalBytes is left untouched.
bool WriteClips(const std::filesystem::path& folder, std::string& error, uint64_t* totalBytes) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is not an error here.
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    uint64_t total = 0;
    for (const ClipSpec& clip : kClips) {
        const Buffer samples = RenderClip(clip);
        const std::vector<uint8_t> bytes = EncodeWav(samples);
        const std::filesystem::path path = folder / clip.fileName;
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Also catches a file that could not be opened, since writing to such a stream leaves it
        // in the failed state.
        if (!file) {
            error = path.string() + ": could not write";
            return false;
        }
        total += bytes.size();
    }
    // The caller may pass null when the size is of no interest.
    if (totalBytes) {
        *totalBytes = total;
    }
    return true;
}

}  // namespace brakko::synth
