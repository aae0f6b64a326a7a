/*
 * Alternates a stored flag between scene starts to decide whether the advert panel appears, and
 * handles the panel's two messages.
 */
#include "menus/InAd.h"

#include "menus/ServiceSettings.h"
#include "menus/StorePage.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

void InAd::Visit(platform::FieldVisitor& v) {
    FIELDS(v, InAdOb);
}

void InAd::Awake() {
    OnMessage("OpenUrl", [this](const platform::MessageArg&) { OpenUrl(); });
    OnMessage("CloseAd", [this](const platform::MessageArg&) { CloseAd(); });
}

void InAd::Start() {
    // A stored 1 means the previous start skipped the panel, so this one shows it and resets the
    // flag to 0; the flag outlives the scene.
    if (Stored::Get(keys::InAd) != 1) {
        Stored::Set(keys::InAd, 1);
        return;
    }
    Stored::Set(keys::InAd, 0);
    if (InAdOb) {
        InAdOb->SetActive(true);
    }
}

void InAd::Update() {
    if (platform::Input::GetKeyDown("escape")) {
        CloseAd();
    }
}

void InAd::OpenUrl() {
    OpenStorePage(ServiceSettings::Current().otherGamePackage);
}

void InAd::CloseAd() {
    if (InAdOb) {
        InAdOb->SetActive(false);
    }
}

}  // namespace mudtruck
