#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// The in-house advert for the maker's other game: its panel shows on every second start of
// the scene, closes with its button or the back key and links to the other game's store page.
class InAd : public platform::Component {
    MUD_COMPONENT(InAd)
public:
    platform::Ref<platform::GameObject> InAdOb;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void OpenUrl();
    void CloseAd();
};

}  // namespace mudtruck
