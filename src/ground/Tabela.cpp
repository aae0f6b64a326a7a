#include "ground/Tabela.h"

#include "ground/TabelaObj.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void Tabela::Update() {
    if (!work) {
        return;
    }
    // The marker's draw call sets `work` again on every frame it is seen; using it up here
    // stops the countdown as soon as the marker leaves the screen.
    work = false;
    if (timer <= 0.0f) {
        Uret();
    } else {
        timer -= platform::Time::deltaTime();
    }
}

void Tabela::Uret() {
    timer = kInterval;
    if (!TabelaObjer) {
        return;
    }
    // Made where its first frame would put it, so it is never drawn at the world origin.
    platform::GameObject& sign =
        platform::ObjectCopier::Instantiate(*TabelaObjer, gameObject().scene(), {});
    if (auto* glide = sign.GetComponent<TabelaObj>()) {
        glide->myt = *this;
        glide->Place();
    }
}

glm::vec3 Tabela::PointAt(float fraction) const {
    std::vector<glm::vec3> points;
    points.reserve(Path.size());
    for (const auto& point : Path) {
        if (point) {
            points.push_back(point->position());
        }
    }
    if (points.empty()) {
        return transform().position();
    }
    return platform::PointOnPath(points, fraction);
}

}  // namespace mudtruck
