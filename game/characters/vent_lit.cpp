/*
 * Moves a vent lid between shut and open with scale tweens. The time of the last open request and
 * the lid's current scale together decide whether a request acts. Opening and closing each kill
 * the lid's running tweens first, so two never pull at it together. The delayed forms call the
 * immediate ones later, so the checks run at that later moment.
 */
#include "game/characters/vent_lit.h"

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "game/sound/sound_manager.h"

namespace brakko {

void VentLit::OpenLit() {
    const float previous = lastOpenTime;
    // Stamped before the test, so repeats count too: with openTime at 0.5, requests at 10.0 s and
    // 10.4 s keep closing refused until 10.9 s.
    lastOpenTime = engine::Time::time();
    if (lastOpenTime - previous <= openTime) {
        return;  // already opening: the hold is renewed
    }
    if (engine::GameObject* lid = lit.Get()) {
        SoundManager* sound = SoundManager::Instance();
        engine::AudioSource* source = audioSource.Get();
        if (source != nullptr && sound != nullptr && lid->transform().localScale().y < 1.0f) {
            sound->PlayLevelObjectSound(SoundManager::LevelObjectSound::VentOpen, *source);
        }
        engine::Tween::KillTarget(&lid->transform());
        engine::Tween::ScaleAxis(lid->transform(), 1, 1.0f, openTime)
            .SetEase(engine::Ease::OutExpo);
    }
}

void VentLit::OpenLit(float seconds) {
    engine::Ref<VentLit> self(this);
    engine::Tween::DelayedCall(seconds, [self] {
        if (VentLit* v = self.Get()) {
            v->OpenLit();
        }
    }).SetLink(&gameObject());
}

bool VentLit::IsOpenning() const {
    return engine::Time::time() - lastOpenTime <= openTime;
}

// A refused close is dropped, not queued, so the caller must time it past openTime or ask again.
// The exact comparison with 1 relies on the opening tween ending on its target value.
void VentLit::CloseLit() {
    if (IsOpenning()) {
        return;
    }
    engine::GameObject* lid = lit.Get();
    if (lid == nullptr || lid->transform().localScale().y != 1.0f) {
        return;  // not fully open: nothing to close from
    }
    engine::Tween::KillTarget(&lid->transform());
    engine::Tween::ScaleAxis(lid->transform(), 1, 0.0f, openTime).SetEase(engine::Ease::OutExpo);
}

void VentLit::CloseLit(float seconds) {
    engine::Ref<VentLit> self(this);
    engine::Tween::DelayedCall(seconds, [self] {
        if (VentLit* v = self.Get()) {
            v->CloseLit();
        }
    }).SetLink(&gameObject());
}

}  // namespace brakko
