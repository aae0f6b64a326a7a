#pragma once

#include "platform/core/Component.h"

namespace mudtruck {

// Put on a full-screen advert panel: while the panel exists, game time stands still (time
// scale 0) and all sound is paused, as when a real advert covers the game. When the panel
// goes, both return to what the game last asked for: the values from before the advert, or
// newer ones that the game set while it was up (a stage that started under the panel).
class AdvertPause final : public platform::Component {
    MUD_COMPONENT(AdvertPause)
public:
    void Awake() override;
    // Runs every frame after the game's own updates, so a time scale or sound setting made
    // meanwhile is taken as the new value to give back, and paused again.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Hold();

    float timeScale_ = 1.0f;
    bool soundPaused_ = false;
};

}  // namespace mudtruck
