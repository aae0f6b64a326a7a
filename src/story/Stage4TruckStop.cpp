/*
 * Turns the truck's first entry into the trigger into a breakdown, leaving the stop, the smoke and
 * the dialogue to BreakdownScene.
 */
#include "story/Stage4TruckStop.h"

#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

using Speaker = typeWriter::Speaker;

// Static because the routine reads these lines through a view for about 13 seconds, long after
// OnTriggerEnter has returned.
const std::array<BreakdownLine, 5> Stage4TruckStop::kLines{{
    {Speaker::Tovi, "Come on big boy!", 2.0f},
    {Speaker::Kesto, "What is happening?", 2.0f},
    {Speaker::Tovi, "Looks like there's water in a place he shouldn't have.", 2.0f},
    {Speaker::Kesto, "What are we gonna do?", 2.0f},
    {Speaker::Tovi, "I can't leave you or the truck alone. We'll think of something.", 4.0f},
}};

void Stage4TruckStop::Visit(platform::FieldVisitor& v) {
    FIELDS(v, smoke);
}

void Stage4TruckStop::OnTriggerEnter(platform::Collider& other) {
    if (once || !other.gameObject().CompareTag("Player")) {
        return;
    }
    once = true;
    BreakdownScene::StopTruck(other.gameObject(), smoke);
    // Done here because Say waits a second before it sets a speaker itself.
    BreakdownScene::SetSpeaker(gameObject().scene(), Speaker::Tovi);
    StartRoutine(BreakdownScene::Say(&gameObject(), kLines), "say");
}

}  // namespace mudtruck
