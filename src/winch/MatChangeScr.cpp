/*
 * Fades a tree part's own material and restores it on a timer: Awake takes the material and the
 * layer, Update lowers the opacity, and DieThis puts both back before removing the component.
 */
#include "winch/MatChangeScr.h"

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

namespace {

constexpr float kFadeRate = 5.0f;

}  // namespace

void MatChangeScr::Visit(platform::FieldVisitor& v) {
    FIELDS(v, TS);
}

void MatChangeScr::Awake() {
    // DieThis returns the part to this layer, so a caller that moves the part to another one has
    // to do it after Awake.
    layer_ = gameObject().layer();
    renderer_ = gameObject().GetComponent<platform::MeshRenderer>();
    if (renderer_) {
        StabilMaterial = renderer_->material();
        TempMaterial = StabilMaterial;
        renderer_->SetMaterial(StabilMaterial);
    }
    TS = 1.0f;
    StartRoutine(DieThis(), "DieThis");
}

void MatChangeScr::Update() {
    if (!TempMaterial) {
        return;
    }
    // At 0.02 s a frame closes 0.1 of the gap: 1, 0.92, 0.848 and so on towards 0.2.
    TS += (kFaded - TS) * platform::Clamp01(platform::Time::deltaTime() * kFadeRate);
    glm::vec4 colour = TempMaterial->color();
    colour.w = TS;
    TempMaterial->SetColor(colour);
}

platform::Routine MatChangeScr::DieThis() {
    co_await platform::WaitForSeconds{kSeconds};
    if (StabilMaterial) {
        StabilMaterial->SetColor(glm::vec4(glm::vec3(TempMaterial->color()), 1.0f));
        renderer_->SetMaterial(StabilMaterial);
    }
    gameObject().SetLayer(layer_);
    gameObject().scene().Destroy(*this);
}

}  // namespace mudtruck
