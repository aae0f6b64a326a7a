/*
 * Turns each awaited wait into a kind and an end point kept in the coroutine's promise, which
 * Ready later checks against the clock. Awaiting only suspends, so whoever holds the handle must
 * ask Ready and resume.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace platform {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait) {
    waitKind = WaitKind::GameTime;
    waitUntil = Time::time() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    waitKind = WaitKind::RealTime;
    waitUntil = Time::realtimeSinceStartup() + wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::Frame;
    waitFrame = Time::frameCount();
    return {};
}

bool Routine::promise_type::Ready() const {
    switch (waitKind) {
        case WaitKind::None:
            return true;
        case WaitKind::GameTime:
            return Time::time() >= waitUntil;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartup() >= waitUntil;
        case WaitKind::Frame:
            // Strictly greater: a wait begun in frame 5 is over from frame 6, not within frame 5.
            return Time::frameCount() > waitFrame;
    }
    return true;
}

}  // namespace platform
