#include "truck/WaitBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Fields.h"
#include "stage/CallAndShowInterstitial.h"

namespace mudtruck {

void WaitBar::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Bar);
}

void WaitBar::Start() {
    if (Bar) {
        Bar->SetFillAmount(0.0f);
    }
    timer = 0.0f;
}

void WaitBar::Update() {
    timer += platform::Time::unscaledDeltaTime() / kSeconds;
    if (Bar) {
        Bar->SetFillAmount(timer);
    }
    if (timer < 1.0f) {
        return;
    }
    // The scene change that DoNext asks for happens at the end of the frame; the bar stops
    // here so a full bar moves the game on once.
    SetEnabled(false);
    platform::GameObject& root = transform().root().gameObject();
    if (auto* dispatcher = root.GetComponent<CallAndShowInterstitial>()) {
        dispatcher->DoNext();
    } else {
        platform::Log::Error("wait bar '" + gameObject().name() + "': its root '" + root.name() +
                             "' has no CallAndShowInterstitial");
    }
}

}  // namespace mudtruck
