// Puddle: a wet patch on the floor. A living character of the level that touches it (its ground
// position inside the puddle's sprite bounds) prints alternating footprints once it walks out:
// one every timeBetweenFootStep seconds for affectTime seconds after its last touch, each fading
// out over footprintLifeTime seconds and going back to the shared pool. One print run per
// character, shared by all puddles: touching a puddle restarts it. Runs on the physics step
// (touches) and the frame (prints); no allocation once the pool holds enough prints.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine {
class AudioSource;
class MeshRenderer;
class Template;
}  // namespace engine

namespace brakko {

class Character;

class Puddle : public engine::Component {
public:
    static constexpr float kFootOffset = 0.5f;  // metres from the centre line, at most
    static constexpr float kPrintLift = 0.02f;  // metres above the puddle, against z-fighting

    engine::Template* footprint = nullptr;           // its rotation and colour start every print
    float footprintLifeTime = 2.0f;                  // seconds a print takes to fade out
    float timeBetweenFootStep = 0.2f;                // seconds between prints
    float affectTime = 8.0f;                         // seconds of printing after the last touch
    engine::Ref<engine::MeshRenderer> puddleSprite;  // its bounds: the wet area
    engine::Ref<engine::AudioSource> audioSource;    // [opt] the splash of stepping in
    // A touch after this long out of every puddle splashes; standing in one does not.
    static constexpr float kSplashGapSeconds = 0.25f;

    // Whether (x, z) of `point` lies on the puddle; height does not matter.
    bool IsWithinRange(const glm::vec3& point) const;
    // Starts (or restarts) the character's print run from this puddle.
    void StartPrinting(Character& character);
    // Whether the character's print run is going, and seconds since its last touch.
    static bool IsPrinting(const Character& character);
    // Footprints on the floor now, of every puddle.
    static int LivePrints();

    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

    // One character's print run.
    struct PrintRun {
        engine::Ref<Character> character;
        engine::Ref<Puddle> puddle;
        float elapsed = 0.0f;
        float nextPrintTime = 0.0f;
        bool rightFoot = true;
    };

    // Every character's print run; a run whose puddle is null has ended.
    static std::span<const PrintRun> Runs() { return EffectingCharacters(); }

private:
    void Advance(PrintRun& run, float deltaTime);
    // `wetness` 1 just out of the puddle, down to 0 as the run ends: the wet step's loudness.
    void Print(Character& character, bool rightFoot, float wetness);
    static std::vector<PrintRun>& EffectingCharacters();
};

}  // namespace brakko
