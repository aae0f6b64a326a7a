/*
 * Turns an action number into one call on the GameEngine of the same object, at once through
 * RequestReklam or later through Choose and DoNext; an unknown number or a missing GameEngine does
 * nothing.
 */
#include "stage/CallAndShowInterstitial.h"

#include "platform/scene/Fields.h"
#include "stage/GameEngine.h"

namespace mudtruck {

void CallAndShowInterstitial::Visit(platform::FieldVisitor& v) {
    FIELDS(v, AdsPanel);
}

void CallAndShowInterstitial::RequestReklam(int32_t x) {
    whatDo = x;
    DoNext();
}

void CallAndShowInterstitial::DoNext() {
    GameEngine* stage = gameObject().GetComponent<GameEngine>();
    if (stage == nullptr) {
        return;
    }
    if (whatDo == kRestart) {
        stage->Restart();
    } else if (whatDo == kNextStage) {
        stage->LoadNextLevel();
    } else if (whatDo == kMainMenu) {
        stage->ReturnToMenu();
    }
}

}  // namespace mudtruck
