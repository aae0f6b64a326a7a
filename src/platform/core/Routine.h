#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

// Awaitables for timed routines.
struct WaitForSeconds {
    float seconds;  // game time: stands still while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

// A resumable routine: a coroutine returning Routine, started with Component::StartRoutine.
//   platform::Routine Blink() { co_await platform::WaitForSeconds{1}; ... }
class Routine {
public:
    enum class WaitKind { None, GameTime, RealTime, Frame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0.0;
        uint64_t waitFrame = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(WaitForSecondsRealtime wait);
        std::suspend_always await_transform(NextFrame);
        // Whether the current wait is over (the scheduler asks before resuming).
        bool Ready() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

}  // namespace platform
