#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Message.h"
#include "platform/ui/MessageCall.h"

namespace platform {

// A widget's event: the calls bound in the scene file run first, then the listeners code
// added, in the order they were added.
template <class... Args>
class WidgetEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::vector<MessageCall> calls;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    // Removes the listeners added by code; the calls from the scene file stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const MessageArg value = ToMessageArg(args...);
        for (const MessageCall& call : calls) {
            call.Send(value);
        }
        // A listener may add or remove listeners; this call runs the ones present now.
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) {
            listener(args...);
        }
    }

private:
    static MessageArg ToMessageArg() { return {}; }
    template <class T>
    static MessageArg ToMessageArg(const T& value) {
        if constexpr (std::is_integral_v<T>) {
            return int(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return float(value);
        } else {
            return {};
        }
    }

    std::vector<Listener> listeners_;
};

}  // namespace platform
