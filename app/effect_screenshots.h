// EffectScreenshots (--screenshot-effects DIR): a PNG of each kind of feedback while it is on
// screen, to look at the effects as a player sees them: the player's kill (sparks, burst,
// shake, view kick), a hit the player takes (the red edge), coins glinting on the floor, a
// pick-up pop, a button held down and the win screen's amount counting up. Each kind is taken
// at most kPerKind times, a set number of frames after it starts.
#pragma once

#include "engine/core/event.h"

#include <array>
#include <string>

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace brakko {

class Character;

class EffectScreenshots {
public:
    static constexpr int kPerKind = 3;

    explicit EffectScreenshots(std::string folder);
    ~EffectScreenshots();
    EffectScreenshots(const EffectScreenshots&) = delete;
    EffectScreenshots& operator=(const EffectScreenshots&) = delete;

    void AfterFrame(const engine::World& world, engine::RenderSystem& render);

private:
    enum Kind { Kill, Hit, Coins, Pop, Press, WinCount, kKinds };
    struct Pending {
        int framesLeft = -1;  // -1: none waiting
        int taken = 0;
    };
    void Schedule(Kind kind, int frames);
    void Take(Kind kind, engine::RenderSystem& render);

    std::string folder_;
    std::array<Pending, kKinds> pending_{};
    engine::EventToken killToken_;
    int count_ = 0;
    int coinCooldown_ = 0;
    bool winShown_ = false;
};

}  // namespace brakko
