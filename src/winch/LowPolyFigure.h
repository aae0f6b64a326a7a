#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

#include "platform/core/Component.h"

namespace platform {
class Material;
class Transform;
}  // namespace platform

namespace mudtruck {

// Builds a low-poly person under its object when the object is created: one rigid block or
// capsule per bone (head with a face, torso, arms, hands, legs), bones named by their humanoid
// roles so an Animator beside it binds them. The object's origin is the hips; the figure faces
// the object's +Z. Seated figures bend their legs forwards at the hips and down at the knees
// and rest their forearms on their thighs. About 1.75 m tall standing.
class LowPolyFigure : public platform::Component {
    MUD_COMPONENT(LowPolyFigure)
public:
    glm::vec4 skin{0.86f, 0.66f, 0.52f, 1.0f};
    glm::vec4 hair{0.22f, 0.15f, 0.10f, 1.0f};
    glm::vec4 shirt{0.72f, 0.20f, 0.16f, 1.0f};
    glm::vec4 trousers{0.20f, 0.26f, 0.38f, 1.0f};
    glm::vec4 cap{0.30f, 0.36f, 0.22f, 1.0f};
    bool wearsCap = true;
    bool seated = true;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;

private:
    using MaterialPtr = std::shared_ptr<platform::Material>;

    platform::Transform& Bone(const char* name, platform::Transform& parent, glm::vec3 at,
                              glm::vec3 eulerDegrees = glm::vec3(0.0f));
    void Part(platform::Transform& bone, const char* shape, glm::vec3 at, glm::vec3 size,
              const MaterialPtr& material, glm::vec3 eulerDegrees = glm::vec3(0.0f));
    void BuildHead(platform::Transform& head);
    void BuildArm(platform::Transform& chest, float side);
    void BuildLeg(platform::Transform& hips, float side);

    MaterialPtr skin_, hair_, shirt_, trousers_, cap_, dark_, white_;
};

}  // namespace mudtruck
