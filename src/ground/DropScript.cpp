/*
 * Runs a drop's life from one alpha value and one countdown: the drop appears while the countdown
 * lasts, then fades and destroys its own object.
 */
#include "ground/DropScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void DropScript::Start() {
    const float r = platform::Random::Range(0.8f, kLargestScale.y);
    // Height is 0.8 to 1.4, so width is 1.04 to 1.82.
    transform().SetLocalScale(glm::vec3(r * 1.3f, r, 1.0f));
    iam = gameObject().GetComponent<platform::Image>();
    Timer = float(platform::Random::Range(3, 6));
}

void DropScript::Update() {
    const float dt = platform::Time::deltaTime();
    if (Timer > 0.0f) {
        // Fades in over a second, then stays opaque while alpher cycles between 1 and 1.9.
        if (alpher < 1.9f) {
            alpher += dt;
        } else {
            alpher = 1.0f;
        }
        Timer -= dt;
    } else {
        // Starting from 1.5, the drop stays opaque for half a second more, then fades over one
        // second.
        alpher -= dt;
        if (alpher <= 0.0f) {
            gameObject().scene().Destroy(gameObject());
        }
    }
    if (platform::Image* image = iam.get()) {
        image->color.w = alpher;
    }
}

}  // namespace mudtruck
