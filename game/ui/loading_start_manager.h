// LoadingStartManager: the start screen's logic. It starts the app-open ad network (and loads
// an app-open ad once it is up), runs the loading bar to 90 % over timeLoading seconds of real
// time, holds it there until the first level has loaded (a GameManager exists, has its level
// manager and is not loading), then fills it and fades the screen out and destroys the screen
// object `group`. It lives on across scene loads to show an app-open ad when the app returns to
// the foreground. The bar is the filled image `imgLoading`; the screen fades through `group`.
#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

namespace brakko {

class LoadingStartManager : public engine::Component {
public:
    // Set on the object: the screen's fading group and the bar's fill image.
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> imgLoading;
    float timeLoading = 5.0f;  // seconds of real time to reach 90 %, > 0

    // The bar's fill and the screen's opacity, both in [0, 1], as last shown.
    float fillAmount = 0.0f;
    float alpha = 1.0f;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void StartAppOpenAds();
    void ShowFill(float fill);
    void ShowAlpha(float value);
    engine::Routine RunLoadingBar();

    engine::EventToken appOpenReady_;
    bool barAtHold_ = false;
};

}  // namespace brakko
