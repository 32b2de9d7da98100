// Resource processors: what a collected resource does to its holder. A processor applies its
// effect when built, stays available for the resource's effective time (game time; forever
// when negative) and undoes what it must when cleared. They are never pooled.
#pragma once

#include "engine/scene/routine.h"
#include "game/collectibles/collectible_resource.h"

#include <memory>
#include <optional>

namespace brakko {

class Collector;

// The base serves the resources that only count while held (Speed, ReduceDetectRange).
// Invisible and Stealth have processors of their own (invisible_resource_processor.h,
// stealth_resource_processor.h).
class CollectibleResourceProcessor {
public:
    CollectibleResourceProcessor(const CollectibleResource& resource, Collector& collector);
    virtual ~CollectibleResourceProcessor() = default;
    CollectibleResourceProcessor(const CollectibleResourceProcessor&) = delete;
    CollectibleResourceProcessor& operator=(const CollectibleResourceProcessor&) = delete;

    const CollectibleResource& Resource() const { return resource; }
    Collector& GetCollector() const { return collector; }
    // Game time (seconds) at creation.
    float TimeCollected() const { return timeCollected; }

    // The resource while available, else none.
    virtual std::optional<CollectibleResource> GetResource() const;
    virtual bool IsAvailable() const;
    virtual void Clear() {}

protected:
    Collector& collector;
    CollectibleResource resource;
    float timeCollected = 0.0f;
};

// Coins and keys: paid into the profile at once when the holder is the player.
class PlayerResourceProcessor : public CollectibleResourceProcessor {
public:
    PlayerResourceProcessor(const CollectibleResource& resource, Collector& collector);
};

// Growth: the holder scales up by the amount (capped by the level); the scale stays.
class ScaleUpResourceProcessor : public CollectibleResourceProcessor {
public:
    ScaleUpResourceProcessor(const CollectibleResource& resource, Collector& collector);
};

// The barrier: the holder cannot die until a real-time timer of effectiveTime seconds ends.
// Clearing cancels the timer and leaves the barrier as it is.
class ShieldProcessor : public CollectibleResourceProcessor {
public:
    ShieldProcessor(const CollectibleResource& resource, Collector& collector);
    void Clear() override;

private:
    engine::RoutineHandle delayedCall;
};

class CollectibleResourceProcessorFactory {
public:
    // Builds (and thereby applies) the processor of the resource's type.
    static std::unique_ptr<CollectibleResourceProcessor> GetProcessor(
        const CollectibleResource& resource, Collector& collector);
};

}  // namespace brakko
