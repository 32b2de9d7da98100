// Renderers of the clips, grouped by family; the catalogue lists which file each one makes.
// Each returns the raw mix (mono or stereo); the catalogue masters it (master.h).
#pragma once

#include "tools/sound_synth/dsp.h"

namespace brakko::synth {

// Menus and jingles.
Buffer RenderClick();
Buffer RenderSpinWheel();
Buffer RenderRevive();
Buffer RenderReward();
Buffer RenderStartCrewmate();
Buffer RenderStartZezidera();
Buffer RenderWin();
Buffer RenderLose();
Buffer RenderOverTime();
Buffer RenderCollectCoin();
Buffer RenderCollectSpeed();

// Kill praise: single-kill levels 0..3, multi-kill levels 0..2; a higher level is longer and
// brighter, and each level has its own timbre.
Buffer RenderSingleKill(int level);
Buffer RenderMultiKill(int level);

// World effects.
Buffer RenderFootstepLoop();
Buffer RenderMineExplode();
Buffer RenderObjectExploded();
Buffer RenderFireExtinguished();
Buffer RenderBadBoy();
Buffer RenderFreeze();
Buffer RenderLightning();
Buffer RenderSlomo();
Buffer RenderBreakSmall();
Buffer RenderBreakBig();

// Weapon families; many weapon models share one.
enum class AttackFamily {
    Blunt,
    Knife,
    Sword,
    LaserSword,
    Gun,
    Shotgun,
    LaserGun,
    ToyGun,
    Launcher,
    Throw,
    Bite,
    Blower,
    Trap,
    Trumpet,
    Swat,
    Monster,
};
Buffer RenderAttack(AttackFamily family);
Buffer RenderHuggyAttack(int variant);  // 0..3
Buffer RenderBunnyAttack();

// Bosses.
Buffer RenderCyclopsAttack(int variant);  // 0..2
Buffer RenderCyclopsDie();
Buffer RenderCyclopsFootstep();
Buffer RenderDragonAttack(int variant);  // 0..1
Buffer RenderDragonDie();

// Music loops: match tracks 0..2, the bonus track and the lobby.
Buffer RenderMatchMusic(int track);
Buffer RenderBonusMusic();
Buffer RenderLobbyMusic();

}  // namespace brakko::synth
