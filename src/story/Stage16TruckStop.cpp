/*
 * Starts the stage's breakdown when the truck enters the trigger: the truck stops at once, and the
 * dialogue follows as a routine.
 */
#include "story/Stage16TruckStop.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

using Speaker = typeWriter::Speaker;

// With the first second's wait, the continuation comes after 1 + 4 * 2 + 4 = 13 seconds.
const std::array<BreakdownLine, 5> Stage16TruckStop::kLines{{
    {Speaker::Tovi, "Engine stopped.", 2.0f},
    {Speaker::Kesto, "Do you think we have the bad luck?", 2.0f},
    {Speaker::Tovi, "I don't know, boy. But the engine doesn't work!", 2.0f},
    {Speaker::Kesto, "What are we going to do?", 2.0f},
    {Speaker::Tovi, "I guess you need to repair it again.", 4.0f},
}};

void Stage16TruckStop::Visit(platform::FieldVisitor& v) {
    FIELDS(v, uralsmoke);
}

void Stage16TruckStop::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    // Set before anything starts, so entering again cannot add smoke or a second dialogue.
    once = true;
    BreakdownScene::StopTruck(other.gameObject(), uralsmoke);
    BreakdownScene::SetSpeaker(gameObject().scene(), Speaker::Tovi);
    StartRoutine(BreakdownScene::Say(&gameObject(), kLines), "say");
}

}  // namespace mudtruck
