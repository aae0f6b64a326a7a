/*
 * Turns the contact manifolds of a finished step into trigger and collision events. Gather
 * flattens them into found_, one entry per usable contact point, sorted by pair key. Update walks
 * that list once to build the new overlap and touch sets, then compares them with the sets kept
 * from the step before. Forget edits those same kept sets when a collider leaves, so the next
 * Update does not meet its record again.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderRecord.h"

namespace platform {
namespace {

// The first serial fills the high half, so keys sort by it and then by the second: serials 3 and 7
// give 3 * 2^32 + 7. Callers pass the lower serial first.
uint64_t KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    return (uint64_t(a.serial) << 32) | b.serial;
}

bool Has(const std::vector<uint64_t>& sorted, uint64_t key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

// Colliders without a body count as standing still. The stored pre-step velocity is used because
// the solver has already changed the body's own by now.
glm::vec3 VelocityOf(const ColliderRecord& record) {
    return record.body != nullptr ? record.body->preStepVelocity : glm::vec3(0.0f);
}

}  // namespace

void ContactTracker::Gather(btDispatcher& dispatcher) {
    std::vector<Found>& found = found_;
    found.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* first = ColliderAt(manifold->getBody0(), point.m_index0);
            ColliderRecord* second = ColliderAt(manifold->getBody1(), point.m_index1);
            // Skips points that do not lead to two different colliders.
            if (first == nullptr || second == nullptr || first == second) {
                continue;
            }
            const bool sensor = IsSensor(*first) || IsSensor(*second);
            // Bullet also keeps points for shapes that are near but still apart; a sensor pair
            // counts only at distance zero or less.
            if (sensor && point.getDistance() > 0.0f) {
                continue;
            }
            // Bullet's normal points from body 1 towards body 0.
            glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            // Lower serial first gives a pair one key whichever way round Bullet reports it. The
            // normal flips with the swap, so it still points from second to first.
            if (second->serial < first->serial) {
                std::swap(first, second);
                normal = -normal;
            }
            const glm::vec3 where =
                (ToGlm(point.getPositionWorldOnA()) + ToGlm(point.getPositionWorldOnB())) * 0.5f;
            found.push_back({{KeyOf(*first, *second), first, second},
                             sensor,
                             {where, normal, point.getDistance()}});
        }
    }
    // Update compares entries only with the last pair it stored, so the points of one pair must be
    // adjacent, even when they come from several manifolds.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.pair.key < y.pair.key; });
}

PhysicsEvent ContactTracker::MakeEvent(PhysicsEvent::Kind kind, const Pair& pair) {
    PhysicsEvent event;
    event.kind = kind;
    event.a = pair.a->collider;
    event.b = pair.b->collider;
    event.velocityA = VelocityOf(*pair.a);
    event.velocityB = VelocityOf(*pair.b);
    return event;
}

std::vector<PhysicsEvent> ContactTracker::Update(btDispatcher& dispatcher) {
    Gather(dispatcher);
    std::vector<Pair>& overlaps = nextOverlaps_;
    std::vector<uint64_t>& touches = nextTouches_;
    overlaps.clear();
    touches.clear();
    std::vector<PhysicsEvent> collisions;
    for (const Found& entry : found_) {
        const Pair& pair = entry.pair;
        if (entry.sensor) {
            // A pair with several points is stored once, which also keeps the set free of
            // duplicates for set_difference.
            if (overlaps.empty() || overlaps.back().key != pair.key) {
                overlaps.push_back(pair);
            }
            continue;
        }
        const bool known = Has(touches_, pair.key);
        // A new touch needs real contact; a known one lasts while Bullet keeps its points.
        if (!known && entry.point.separation > 0.0f) {
            continue;
        }
        if (touches.empty() || touches.back() != pair.key) {
            touches.push_back(pair.key);
            if (!known) {
                collisions.push_back(MakeEvent(PhysicsEvent::Kind::CollisionEnter, pair));
            }
        }
        // The sort keeps a pair's points together, so the last event belongs to this pair. Points
        // still apart were skipped above and are not reported.
        if (!known) {
            collisions.back().points.push_back(entry.point);
        }
    }

    std::vector<PhysicsEvent> events;
    const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    changed_.clear();
    // Last step's pairs missing now are exits, and the reverse below gives enters: from {1, 2} to
    // {2, 3}, pair 1 exits and pair 3 enters.
    std::set_difference(overlaps_.begin(), overlaps_.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(changed_), byKey);
    for (const Pair& pair : changed_) {
        events.push_back(MakeEvent(PhysicsEvent::Kind::TriggerExit, pair));
    }
    changed_.clear();
    std::set_difference(overlaps.begin(), overlaps.end(), overlaps_.begin(), overlaps_.end(),
                        std::back_inserter(changed_), byKey);
    for (const Pair& pair : changed_) {
        events.push_back(MakeEvent(PhysicsEvent::Kind::TriggerEnter, pair));
    }
    events.insert(events.end(), std::make_move_iterator(collisions.begin()),
                  std::make_move_iterator(collisions.end()));
    // The new sets become the reference for the next step, and the old vectors become scratch with
    // their capacity kept.
    overlaps_.swap(overlaps);
    touches_.swap(touches);
    return events;
}

// Must run while the record is still alive, since the exit events read both colliders and their
// bodies. Dropped touches produce no event.
std::vector<PhysicsEvent> ContactTracker::Forget(const ColliderRecord& record) {
    std::vector<PhysicsEvent> exits;
    std::erase_if(overlaps_, [&](const Pair& pair) {
        const bool involved = pair.a == &record || pair.b == &record;
        if (involved) {
            exits.push_back(MakeEvent(PhysicsEvent::Kind::TriggerExit, pair));
        }
        return involved;
    });
    std::erase_if(touches_, [&](uint64_t key) {
        return uint32_t(key >> 32) == record.serial || uint32_t(key) == record.serial;
    });
    return exits;
}

}  // namespace platform
