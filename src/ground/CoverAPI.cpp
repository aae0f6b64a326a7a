#include "ground/CoverAPI.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderNames.h"

namespace mudtruck {

void CoverAPI::Start() {
    if (autoStart) {
        startCover = true;
    }
}

void CoverAPI::Update() {
    if (!startCover) {
        return;
    }
    if (t <= 1.0f) {
        // The amount follows the progress of this frame, so the last step lands on full cover
        // instead of one frame short of it.
        // No build-up time (a scene mistake) covers at once.
        t += coverTime > 0.0f ? platform::Time::deltaTime() / coverTime : 2.0f;
        currentCover = kFullCover * std::clamp(t, 0.0f, 1.0f);
        SetSnow(currentCover);
    } else {
        startCover = false;
    }
}

void CoverAPI::SetSnow(float value) {
    if (platform::Material* material = OwnMaterial()) {
        material->SetFloat(platform::shaders::kSnowAmount, value);
    }
}

void CoverAPI::SetColor(glm::vec4 color) {
    if (platform::Material* material = OwnMaterial()) {
        material->SetColor(platform::shaders::kSnowColor, color);
    }
}

platform::Material* CoverAPI::OwnMaterial() {
    if (material_ == nullptr && !refused_) {
        if (auto* renderer = gameObject().GetComponent<platform::Renderer>()) {
            material_ = renderer->material();
        } else {
            refused_ = true;
            platform::Log::Error("CoverAPI on '" + gameObject().name() +
                                 "': no renderer to cover with snow");
        }
    }
    return material_.get();
}

}  // namespace mudtruck
