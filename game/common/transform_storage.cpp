/*
 * Copies local poses between a transform tree and a parallel tree of snapshots, one recursive call
 * per child.
 */
#include "game/common/transform_storage.h"

#include "engine/scene/transform.h"

#include <algorithm>

namespace brakko {

void TransformStorage::Save(const engine::Transform& transform, bool includeChild) {
    localPosition = transform.localPosition();
    localRotation = transform.localRotation();
    localScale = transform.localScale();
    if (!includeChild) {
        children.reset();
        return;
    }
    if (!children) {
        children.emplace();
    }
    const int count = transform.childCount();
    children->resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        (*children)[static_cast<size_t>(i)].Save(*transform.GetChild(i), true);
    }
}

void TransformStorage::Load(engine::Transform& transform, bool includeChild) {
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    transform.SetLocalScale(localScale);
    if (!includeChild) {
        // A later load with children then restores this pose alone, until a Save fills them again.
        children.reset();
        return;
    }
    if (!children) {
        return;
    }
    // With 3 snapshots and 5 children, children 0 to 2 are restored and 3 and 4 keep their current
    // pose.
    const int shared = std::min(transform.childCount(), static_cast<int>(children->size()));
    for (int i = 0; i < shared; ++i) {
        (*children)[static_cast<size_t>(i)].Load(*transform.GetChild(i), true);
    }
}

}  // namespace brakko
