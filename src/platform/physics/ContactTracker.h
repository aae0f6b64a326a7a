#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/physics/PhysicsEvent.h"

namespace platform {

struct ColliderRecord;

// Keeps the sorted sets of overlapping trigger pairs and touching solid pairs, and turns the
// difference between two steps into events. Pairs are keyed by the colliders' join serials,
// so the order of events never depends on memory layout.
class ContactTracker {
public:
    // Reads the manifolds of the step just taken: exits, then enters, then new collisions.
    std::vector<PhysicsEvent> Update(btDispatcher& dispatcher);
    // Drops every pair with `record` (it leaves the world) and returns the trigger exits.
    std::vector<PhysicsEvent> Forget(const ColliderRecord& record);

private:
    struct Pair {
        uint64_t key = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
    };
    struct Found {
        Pair pair;
        bool sensor = false;
        TouchPoint point;
    };

    void Gather(btDispatcher& dispatcher);
    static PhysicsEvent MakeEvent(PhysicsEvent::Kind kind, const Pair& pair);

    std::vector<Pair> overlaps_;
    std::vector<uint64_t> touches_;
    // Scratch kept between steps so a step allocates nothing once warmed up.
    std::vector<Found> found_;
    std::vector<Pair> nextOverlaps_;
    std::vector<uint64_t> nextTouches_;
    std::vector<Pair> changed_;
};

}  // namespace platform
