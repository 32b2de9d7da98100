/*
 * Turns the player's kills into at most one animated word per frame. While the in-game state is
 * active, OnKill only counts; OnLateUpdate then reads the total, so two kills in a frame give one
 * double praise and not two single ones. Showing a word stops the running animation, poses the
 * text and starts a new one.
 */
#include "game/ui/hud/congratulation.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/characters/character.h"
#include "game/match/game_manager.h"
#include "game/sound/sound_manager.h"

#include <algorithm>

namespace brakko {

void Congratulation::Start() {
    GameManager* gm = GameManager::Instance;
    if (gm == nullptr) {
        engine::LogError("Congratulation '" + gameObject().name() +
                         "': no GameManager; no kill praise");
        return;
    }
    FSMState* inGame = gm->GameStateController().inGameState;
    action_ = std::make_unique<CongratulationAction>(inGame, *this);
    slot_.Attach(*gm, *inGame, *action_);
}

CongratulationAction::~CongratulationAction() {
    StopFollowing();
    sequence.Kill();
}

void CongratulationAction::StopFollowing() {
    // The flag makes repeated calls harmless, as when the destructor runs after OnExit.
    if (subscribed_) {
        Character::OnKill.Unsubscribe(killToken_);
        subscribed_ = false;
    }
}

void CongratulationAction::OnEnter() {
    // Drops an earlier subscription first; with two of them each kill would be counted twice.
    StopFollowing();
    killToken_ = Character::OnKill.Subscribe(
        [this](Character& killer, Character& victim) { OnKill(killer, victim); });
    subscribed_ = true;
}

void CongratulationAction::OnExit() {
    StopFollowing();
    // The sequence ends with the text at scale 0, so completing it leaves no word on the screen.
    sequence.Complete();
}

void CongratulationAction::OnKill(Character& killer, Character& /*victim*/) {
    if (!killer.IsPlayer()) {
        return;
    }
    const float frame = float(engine::Time::frameCount());
    if (frameCountOfLastKill == frame) {
        ++currentFrameKill;
    } else {
        currentFrameKill = 1;
        frameCountOfLastKill = frame;
    }
}

void CongratulationAction::OnLateUpdate() {
    // The count is not reset after showing. The frame comparison is what keeps the same kills from
    // being praised again in the next frame.
    if (currentFrameKill <= 0 || frameCountOfLastKill != float(engine::Time::frameCount())) {
        return;
    }
    if (currentFrameKill == 1) {
        ShowSingleKill();
    } else {
        ShowMultiKill(currentFrameKill);
    }
}

void CongratulationAction::ShowSingleKill() {
    const std::vector<std::string>& words = congratulation->singleKillSprites;
    engine::RectTransform* holder = congratulation->imageHolder.Get();
    engine::Text* image = congratulation->image.Get();
    if (words.empty() || holder == nullptr || image == nullptr) {
        return;
    }
    // The old sequence must stop before the new pose is set, or it would go on changing the scale.
    sequence.Kill();
    // One index picks both the sound and the word, so the words and the clips must be in the same
    // order.
    const int k = engine::Random::RangeInt(0, int(words.size()));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFxSound(static_cast<SingleKill>(k));
    }
    image->SetText(words[size_t(k)]);
    holder->anchoredPosition = glm::vec2(0.0f);
    holder->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    holder->transform().SetLocalScale(glm::vec3(0.7f));
    image->transform().SetLocalScale(glm::vec3(0.0f));
    Animate();
}

void CongratulationAction::ShowMultiKill(int32_t count) {
    const std::vector<std::string>& words = congratulation->multiKillSprites;
    engine::RectTransform* holder = congratulation->imageHolder.Get();
    engine::Text* image = congratulation->image.Get();
    if (words.empty() || holder == nullptr || image == nullptr) {
        return;
    }
    sequence.Kill();
    // Two kills give index 0, and higher counts stop at the last word: with 3 words, 5 kills give
    // min(3, 2) = 2.
    const int32_t k = std::min(count - 2, int32_t(words.size()) - 1);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFxSound(static_cast<MultiKill>(k));
    }
    image->SetText(words[size_t(k)]);
    // Starts above kGrowScale, so this word shrinks from 5 to 1.5, while a single-kill word grows
    // from 0.
    image->transform().SetLocalScale(glm::vec3(5.0f));
    holder->anchoredPosition = glm::vec2(100.0f, 0.0f);
    holder->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, 20.0f));
    holder->transform().SetLocalScale(glm::vec3(1.0f));
    Animate();
}

// Uses the image without a check because both callers have tested it. The whole run takes 0.3 +
// 0.7 + 0.2 = 1.2 seconds.
void CongratulationAction::Animate() {
    engine::Transform& t = congratulation->image->transform();
    sequence = engine::Tween::NewSequence();
    sequence
        .Append(engine::Tween::Scale(t, Congratulation::kGrowScale, Congratulation::kGrowSeconds)
                    .SetEase(engine::Ease::OutElastic))
        .AppendInterval(Congratulation::kHoldSeconds)
        .Append(engine::Tween::Scale(t, 0.0f, Congratulation::kShrinkSeconds)
                    .SetEase(engine::Ease::InBack));
}

}  // namespace brakko
