#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace mudtruck {

// A list of handlers that each take one vehicle. Subscribers keep the returned id and
// remove themselves with it when they go away.
template <class Vehicle>
class VehicleEvent {
public:
    using Handler = std::function<void(Vehicle&)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    // Handlers added or removed while it runs take effect from the next raise.
    void Raise(Vehicle& vehicle) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) {
            entry.second(vehicle);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace mudtruck
