/*
 * Moves control between routines and records why one is suspended. A wait writes the coroutine to
 * resume and its wake condition into the RoutineState shared by a routine and its sub-routines.
 * Awaiting a Routine starts the child at once, and the child's final suspend passes control back
 * to its parent.
 */
#include "engine/scene/routine.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/routine_scheduler.h"

#include <string>

namespace engine {
namespace {

// Only the condition's address is stored, so the wait object must outlive the suspension. A
// temporary in a co_await expression does, since it lives in the coroutine frame.
void Suspend(Routine::Handle h, RoutineWait wait, double wakeTime,
             const std::function<bool()>* condition) {
    RoutineState* state = h.promise().state;
    state->leaf = h;
    state->wait = wait;
    state->wakeTime = wakeTime;
    state->condition = condition;
    state->suspendFrame = Time::frameCount();
}

}  // namespace

Routine::~Routine() {
    // Moving from a Routine or calling Release empties the handle, so a single holder destroys the
    // frame.
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing recovers the exception's type. It is swallowed here, so an awaiting parent
        // continues as if the child had returned.
        throw;
    } catch (const std::exception& e) {
        EngineLogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        EngineLogError("Routine ended by an unknown exception");
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& p = finished.promise();
    if (p.parent) {
        p.state->leaf = p.parent;
        return p.parent;
    }
    // A top-level routine stays suspended at its end, where done() is true and its frame can still
    // be destroyed by its owner.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.state = awaiting.promise().state;
    child.parent = awaiting;
    child.state->leaf = handle_;
    // Returning the handle resumes the child directly, without nesting another resume call on the
    // stack.
    return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::GameTime, Time::timeAsDouble() + seconds, nullptr);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::RealTime, Time::unscaledTimeAsDouble() + seconds, nullptr);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::Frame, 0.0, nullptr);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::EndOfFrame, 0.0, nullptr);
}

void WaitUntil::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::Until, 0.0, &condition);
}

void WaitWhile::await_suspend(Routine::Handle h) const noexcept {
    Suspend(h, RoutineWait::While, 0.0, &condition);
}

}  // namespace engine
