/*
 * Ends a breakdown after a wait: it undoes what BreakdownScene::StopTruck did to the truck, then
 * has the line spoken in a second routine. Start launches it all, so each component repairs once.
 */
#include "story/EngineRepair.h"

#include <vector>

#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "story/BreakdownScene.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

void EngineRepair::Visit(platform::FieldVisitor& v) {
    FIELDS(v, repairSeconds, smoke, line, Kesto, Tovi);
}

void EngineRepair::Start() {
    StartRoutine(Repair(), "Repair");
}

platform::Routine EngineRepair::Repair() {
    co_await platform::WaitForSeconds{repairSeconds};
    platform::GameObject* truck = gameObject().scene().FindWithTag("Player");
    // Without a truck the routine ends here, and the line is not spoken either.
    if (truck == nullptr) {
        co_return;
    }
    if (auto* car = truck->GetComponent<VDX_CarControllerV3>()) {
        car->StartEngine();
        car->canControl = true;
    }
    ClearSmoke(*truck);
    if (!line.empty()) {
        // The box outlives this object's routine only as long as the stage does.
        StartRoutine(
            BreakdownScene::SayFor(gameObject().scene(), typeWriter::SpeakerOf(Kesto, Tovi), line,
                                   kLineShownFor),
            "SayFor");
    }
}

void EngineRepair::ClearSmoke(platform::GameObject& truck) {
    if (!smoke) {
        return;
    }
    // Copies are recognised by name alone: for an object "Smoke" this looks for "Smoke(Clone)".
    // `smoke` must therefore name the same object the breakdown copied.
    const std::string copy = smoke->name() + "(Clone)";
    std::vector<platform::GameObject*> clouds;
    for (const platform::Transform* child : truck.transform().children()) {
        if (child->gameObject().name() == copy) {
            clouds.push_back(&child->gameObject());
        }
    }
    // Destroyed in a second pass, so the child list is not changed while it is being walked.
    for (platform::GameObject* cloud : clouds) {
        truck.scene().Destroy(*cloud);
    }
}

}  // namespace mudtruck
