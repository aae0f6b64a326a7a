/*
 * Ends a stage after a delay, with an optional radio line at the start. Start launches two
 * independent routines, one for the line and one for the tow, and the second asks the GameEngine
 * on "Canvas" to finish the stage.
 */
#include "story/TowedToFinish.h"

#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "stage/GameEngine.h"
#include "story/BreakdownScene.h"

namespace mudtruck {

void TowedToFinish::Visit(platform::FieldVisitor& v) {
    FIELDS(v, towSeconds, line);
}

void TowedToFinish::Start() {
    if (!line.empty()) {
        StartRoutine(BreakdownScene::SayFor(gameObject().scene(), typeWriter::Speaker::Radio, line,
                                            kLineShownFor),
                     "SayFor");
    }
    // The tow time counts from Start, not from the end of the line.
    StartRoutine(Tow(), "Tow");
}

platform::Routine TowedToFinish::Tow() {
    co_await platform::WaitForSeconds{towSeconds};
    platform::GameObject* canvas = gameObject().scene().Find("Canvas");
    if (auto* stage = canvas != nullptr ? canvas->GetComponent<GameEngine>() : nullptr) {
        stage->FinishStage();
    }
}

}  // namespace mudtruck
