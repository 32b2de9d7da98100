// AdManager: the one ad layer the screens call.
// TODO(services): the ad network backend arrives with the services feature; until then nothing
// is shown.
#pragma once

#include "engine/scene/component.h"

#include <string>

namespace brakko {

class AdManager : public engine::Component {
public:
    static AdManager* Instance;
    void InitAds() {}
    void ShowBanner() {}
    void ShowInterstitial(const std::string& /*placement*/) {}
};

}  // namespace brakko
