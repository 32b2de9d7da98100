// UIUpgrade: the upgrade panel: one item per bought statistic. It owns its items' refresh: a
// purchase in one item re-reads every item, since the wallet they share has changed.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"

#include <vector>

namespace brakko {

class UIUpgradeItem;

class UIUpgrade : public engine::Component {
public:
    std::vector<engine::Ref<UIUpgradeItem>> items;

    void InitAll();

    void Awake() override;
};

}  // namespace brakko
