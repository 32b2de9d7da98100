// RoutineScheduler: owns every running routine of a World and resumes them once per frame.
// Internal to the engine: game code starts and stops routines through Component.
// Starting a routine allocates its coroutine frame; waiting and resuming allocate nothing.
#pragma once

#include "engine/scene/object.h"
#include "engine/scene/routine.h"

#include <memory>
#include <vector>

namespace engine {

enum class RoutineWait { Frame, GameTime, RealTime, EndOfFrame, Until, While };

struct RoutineState {
    Ref<Component> owner;
    Routine::Handle top;
    Routine::Handle leaf;
    RoutineWait wait = RoutineWait::Frame;
    double wakeTime = 0.0;
    const std::function<bool()>* condition = nullptr;
    int64_t suspendFrame = 0;
    uint32_t slot = 0;
    uint32_t generation = 1;
    bool active = false;
    bool running = false;
    bool stopRequested = false;
};

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over (all but end-of-frame waits).
    void RunFramePhase();
    void RunEndOfFramePhase();
    size_t ActiveCount() const;

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    bool IsReady(const RoutineState& state) const;

    std::vector<std::unique_ptr<RoutineState>> states_;  // slot 0 is the empty handle
    std::vector<uint32_t> free_;
};

}  // namespace engine
