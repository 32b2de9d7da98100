/*
 * Runs routines from a table of reusable slots. Start fills a slot and runs the routine to its
 * first wait; the two phases then walk the table and resume the leaf, the innermost coroutine, of
 * those that are due. Finish destroys the frame, advances the generation and frees the slot, so
 * old handles stop matching. Each state is allocated separately, so a reference to it survives the
 * table growing while a routine runs.
 */
#include "engine/scene/routine_scheduler.h"

#include "engine/core/time.h"
#include "engine/scene/component.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        if (s && s->active && s->top) {
            s->top.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // Slot 0 holds a null pointer and stands for the empty handle, which is why the loops over the
    // table start at 1.
    if (states_.empty()) {
        states_.push_back(nullptr);
    }
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(states_.size());
        states_.push_back(std::make_unique<RoutineState>());
    }
    RoutineState& s = *states_[slot];
    s.slot = slot;
    s.owner = &owner;
    s.top = routine.Release();
    s.leaf = s.top;
    s.wait = RoutineWait::Frame;
    s.condition = nullptr;
    s.active = true;
    s.stopRequested = false;
    s.top.promise().state = &s;
    // Copied before Resume, because a routine that ends at once goes through Finish, which changes
    // the generation.
    const RoutineHandle handle{slot, s.generation};
    // A routine runs at once until its first wait, like a plain call.
    Resume(s);
    return s.active ? handle : RoutineHandle{};
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Marks the frame as executing. Destroying it now would be undefined behaviour, so Stop defers
    // to the check below and the phases skip it.
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // The leaf was resumed but the top is tested: a finished child has already handed control to
    // its parent, so only the top's end ends the routine.
    if (s.top.done() || s.stopRequested) {
        Finish(s);
    }
}

void RoutineScheduler::Finish(RoutineState& s) {
    s.top.destroy();  // destroys awaited sub-routines with it
    s.top = {};
    s.leaf = {};
    s.active = false;
    s.owner.Reset();
    ++s.generation;
    free_.push_back(s.slot);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    RoutineState& s = *states_[handle.slot];
    if (s.running) {
        s.stopRequested = true;  // the frame is executing; finish once it suspends
    } else {
        Finish(s);
    }
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (uint32_t i = 1; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.active && s.owner.Get() == &owner) {
            // Going through Stop lets a routine stop all routines of its own component: its own
            // frame is finished after it suspends.
            Stop(RoutineHandle{i, s.generation});
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.slot != 0 && handle.slot < states_.size() &&
           states_[handle.slot]->generation == handle.generation && states_[handle.slot]->active;
}

bool RoutineScheduler::IsReady(const RoutineState& s) const {
    // A routine suspended in frame 7 is ready in frame 8 at the earliest, and its condition is not
    // called before then.
    if (Time::frameCount() <= s.suspendFrame) {
        return false;
    }
    switch (s.wait) {
        case RoutineWait::Frame:
            return true;
        case RoutineWait::GameTime:
            // The tolerance absorbs rounding in the clock: 10.4999999999 satisfies a wake time of
            // 10.5.
            return Time::timeAsDouble() >= s.wakeTime - 1e-9;
        case RoutineWait::RealTime:
            return Time::unscaledTimeAsDouble() >= s.wakeTime - 1e-9;
        case RoutineWait::EndOfFrame:
            return false;
        case RoutineWait::Until:
            return (*s.condition)();
        case RoutineWait::While:
            return !(*s.condition)();
    }
    return false;
}

void RoutineScheduler::RunFramePhase() {
    // Routines started during this phase have suspendFrame == now and wait for the next frame.
    for (uint32_t i = 1; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (!s.active || s.running) {
            continue;
        }
        // The owner was destroyed, so the routine is ended without running any more of its body.
        if (!s.owner) {
            Finish(s);
            continue;
        }
        if (IsReady(s)) {
            Resume(s);
        }
    }
}

void RoutineScheduler::RunEndOfFramePhase() {
    // A slot is visited once per call, so a routine that awaits the end of frame again waits for
    // the next call.
    for (uint32_t i = 1; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.active && !s.running && s.wait == RoutineWait::EndOfFrame) {
            if (!s.owner) {
                Finish(s);
            } else {
                Resume(s);
            }
        }
    }
}

size_t RoutineScheduler::ActiveCount() const {
    size_t n = 0;
    for (uint32_t i = 1; i < states_.size(); ++i) {
        n += states_[i]->active;
    }
    return n;
}

}  // namespace engine
