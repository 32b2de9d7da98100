/*
 * Describes the feedback components to the engine's type registry, giving each a name and tying
 * field names to member pointers, with numeric bounds for the tunable values. The compiler checks
 * the member pointers but not the quoted names, so renaming a member leaves its registered name
 * unchanged.
 */
#include "game/register_feedback_types.h"

#include "engine/content/type_registry.h"
#include "game/common/camera_shake.h"
#include "game/common/fx_emitter.h"
#include "game/common/pickup_pop.h"
#include "game/common/sparkle.h"
#include "game/ui/hud/damage_flash.h"

namespace brakko {

void RegisterFeedbackTypes(engine::TypeRegistry& r) {
    // The numbers are written out, not taken from FxKind, so they must be kept in step with it by
    // hand.
    r.Enum<FxKind>({{"HitSparks", 0}, {"Sparkle", 1}, {"Puff", 2}});
    r.Component<FxEmitter>("FxEmitter").Field("kind", &FxEmitter::kind);
    r.Component<CameraShake>("CameraShake")
        .Field("maxOffset", &CameraShake::maxOffset, {0, 1})
        .Field("maxDegrees", &CameraShake::maxDegrees, {0, 20})
        .Field("recoverPerSecond", &CameraShake::recoverPerSecond, {0.1, 100})
        .Field("frequency", &CameraShake::frequency, {0.1, 100});
    r.Component<Sparkle>("Sparkle")
        .Field("glintsPerSecond", &Sparkle::glintsPerSecond, {0, 100})
        .Field("radius", &Sparkle::radius, {0, 10})
        .Field("center", &Sparkle::center, engine::kWorldRange);
    // The duration's lower bound is 0.01, not 0, and growScale starts at 1, which means no growth.
    r.Component<PickupPop>("PickupPop")
        .Field("seconds", &PickupPop::seconds, {0.01, 10})
        .Field("growScale", &PickupPop::growScale, {1, 10})
        .Field("rise", &PickupPop::rise, {0, 10})
        .Field("puffCount", &PickupPop::puffCount, {0, 100})
        .Field("puffHeight", &PickupPop::puffHeight, {-10, 10});
    r.Component<DamageFlash>("DamageFlash")
        .Field("hitAlpha", &DamageFlash::hitAlpha, {0, 1})
        .Field("deathAlpha", &DamageFlash::deathAlpha, {0, 1})
        .Field("fadeSeconds", &DamageFlash::fadeSeconds, {0.01, 10})
        .Field("color", &DamageFlash::color, engine::kColourRange);
}

}  // namespace brakko
