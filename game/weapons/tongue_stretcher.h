// TongueStretcher: the tongue lash of the player's Imposter, on the character's body. A lash
// grows the root and moves the tip out, calls the hit moment at full length, holds, pulls the
// tongue back and calls the end. The sequence is built on the first lash and replayed; its
// callbacks are the first lash's. A lash while one is playing is ignored.
#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

#include <functional>

namespace brakko {

class TongueStretcher : public engine::Component {
public:
    float leafScale = 10.0f;       // local x the tip moves out to, metres
    float rootScale = 1.0f;        // root scale when stretched
    float rootScaleUpTime = 0.5f;  // seconds
    float rootScaleDownTime = 0.2f;
    float leafScaleUpTime = 0.5f;
    float leafScaleDownTime = 0.2f;
    float maxScaleIdleTime = 0.4f;                  // seconds fully out
    engine::Ref<engine::GameObject> rootTransform;  // [opt] tongue root
    engine::Ref<engine::GameObject> leafTransform;  // [opt] tip, child of the root

    // The whole tongue, shown only during a lash.
    engine::GameObject& Tongue() { return gameObject(); }
    void Show(bool on) { gameObject().SetActive(on); }
    bool IsPlaying() const { return sequence.IsPlaying(); }

    // `OnMax` at full length (the hit moment), then `OnFinished` when the tongue is back.
    void Stretch(const std::function<void()>& OnMax, const std::function<void()>& OnFinished);

    void Awake() override;

private:
    void Build(const std::function<void()>& OnMax, const std::function<void()>& OnFinished);

    engine::Sequence sequence;
    bool built_ = false;
};

}  // namespace brakko
