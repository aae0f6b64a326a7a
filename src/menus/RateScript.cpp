/*
 * Shows or hides the rating prompt according to one stored key. Both never and rate write it, and
 * Start hides the prompt when it exists; later writes nothing, so the prompt returns at the next
 * start.
 */
#include "menus/RateScript.h"

#include "menus/ServiceSettings.h"
#include "menus/StorePage.h"
#include "platform/scene/Fields.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

void RateScript::Visit(platform::FieldVisitor& v) {
    FIELDS(v, rater);
}

void RateScript::Awake() {
    OnMessage("never", [this](const platform::MessageArg&) { never(); });
    OnMessage("rate", [this](const platform::MessageArg&) { rate(); });
    OnMessage("later", [this](const platform::MessageArg&) { later(); });
}

void RateScript::Start() {
    // Only the key's presence counts, not its value.
    if (Stored::Has(keys::neverrate)) {
        Hide();
    }
}

void RateScript::never() {
    Stored::Set(keys::neverrate, 1);
    Hide();
}

void RateScript::rate() {
    // Recorded on the press itself, whether or not the player then leaves a rating.
    Stored::Set(keys::neverrate, 1);
    Hide();
    OpenStorePage(ServiceSettings::Current().gamePackage);
}

void RateScript::later() {
    Hide();
}

void RateScript::Hide() {
    if (rater) {
        rater->SetActive(false);
    }
}

}  // namespace mudtruck
