/*
 * Runs two independent screen effects each frame: rain drops spawned at random places on a canvas,
 * and a mud splash that fades in and later wipes away. Rain is driven by a countdown redrawn after
 * each drop. The splash runs while Mud is set: Muddy holds it in the fade-in until MudTimer runs
 * out, then the fill drains and Mud is cleared, which ends the effect until it is set again.
 */
#include "ground/WaterEffectEngine.h"

#include <glm/common.hpp>
#include <string>

#include "ground/DropScript.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Screen.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/ui/RectTransform.h"

namespace mudtruck {

void WaterEffectEngine::Start() {
    // Scene mistakes are said once; the effect is then left out.
    if (!MudSplash) {
        platform::Log::Error("WaterEffectEngine on '" + gameObject().name() +
                             "': no MudSplash image; no screen mud");
    }
}

void WaterEffectEngine::Update() {
    Rain();
    if (Mud && MudSplash) {
        MudScreen();
    }
}

void WaterEffectEngine::Rain() {
    if (!Water) {
        return;
    }
    // Checked every frame but logged once, so rain can still begin if the fields are filled in
    // later. A positive Density also protects the division below.
    if (!RainCanvas || !RainObj || Density <= 0.0f) {
        if (!rainRefused_) {
            rainRefused_ = true;
            platform::Log::Error("WaterEffectEngine on '" + gameObject().name() +
                                 "': rain needs RainCanvas, RainObj and a positive Density");
        }
        return;
    }
    if (Timer > 0.0f) {
        Timer -= platform::Time::deltaTime();
    } else {
        InstantiateDrop();
        // A higher Density shortens the wait: at 10 the next drop follows within 0.3 seconds. At
        // most one drop is made per frame.
        Timer = platform::Random::Range(0.0f, 3.0f) / Density;
    }
}

void WaterEffectEngine::MudScreen() {
    const float dt = platform::Time::deltaTime();
    MudTimer -= dt;
    if (MudTimer <= 0.0f) {
        Muddy = false;
    }
    platform::Image& splash = *MudSplash;
    if (Muddy) {
        splash.SetFillAmount(1.0f);
        // The fade-in takes about ten seconds. A step may overshoot 1 for one frame, and the next
        // frame sets it back.
        if (mudAlpha < 1.0f) {
            mudAlpha += dt / 10.0f;
        } else {
            mudAlpha = 1.0f;
        }
        splash.color.w = mudAlpha;
        return;
    }
    // The alpha stays where it was while the splash wipes away, so it is only reset once the
    // wipe is complete.
    if (splash.fillAmount() > 0.0f) {
        // Drains one full fill per second, so a complete wipe takes about a second.
        splash.SetFillAmount(splash.fillAmount() - dt);
    }
    if (splash.fillAmount() <= 0.0f) {
        Mud = false;
        mudAlpha = 0.0f;
    }
}

void WaterEffectEngine::InstantiateDrop() {
    // Integer halves, truncated towards zero: on an odd width the right edge is one pixel short.
    const int halfWidth = platform::Screen::width() / 2;
    const int halfHeight = platform::Screen::height() / 2;
    const int x = platform::Random::Range(-halfWidth, halfWidth);
    const int y = platform::Random::Range(-halfHeight, halfHeight);
    platform::Placement placement;
    placement.position = glm::vec3(0.0f);
    placement.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    placement.parent = RainCanvas.get();
    platform::GameObject& drop =
        platform::ObjectCopier::Instantiate(*RainObj, gameObject().scene(), placement);
    drop.transform().SetLocalPosition(glm::vec3(OnCanvas({float(x), float(y)}), 0.0f));
}

glm::vec2 WaterEffectEngine::OnCanvas(glm::vec2 pixel) const {
    const auto* canvas = RainCanvas->gameObject().GetComponent<platform::RectTransform>();
    const glm::vec2 screen(platform::Screen::width(), platform::Screen::height());
    if (canvas == nullptr || screen.x <= 0.0f || screen.y <= 0.0f) {
        return pixel;
    }
    const auto* picture = RainObj->GetComponent<platform::RectTransform>();
    const glm::vec2 drop =
        picture != nullptr ? picture->sizeDelta * DropScript::kLargestScale : glm::vec2(0.0f);
    const platform::Rect area = canvas->rect();
    // Half the canvas less the drop at its largest scale, so its edges stay inside if it is
    // centred on the point. With a canvas 800 wide, a drop of 100 and a screen of 1920, pixel 480
    // lands 480 / 960 * 350 = 175 from the centre. A drop larger than the canvas gets zero reach
    // and stays centred.
    const glm::vec2 reach = glm::max(area.size - drop, glm::vec2(0.0f)) * 0.5f;
    return area.center() + pixel / (screen * 0.5f) * reach;
}

}  // namespace mudtruck
