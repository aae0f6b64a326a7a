#include "winch/TreeChanger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void TreeChanger::Visit(platform::FieldVisitor& v) {
    FIELDS(v, RigidTree, BrandTree);
}

platform::GameObject* TreeChanger::ChangeTree(platform::GameObject& currTree) {
    if (!RigidTree) {
        return nullptr;
    }
    const platform::Transform& old = currTree.transform();
    const glm::vec3 scale = old.localScale();
    const glm::vec3 position = old.localPosition();
    const glm::vec3 angles = old.localEulerAngles();
    platform::Transform* parent = old.parent();
    platform::Scene& scene = gameObject().scene();
    // Not every tree has a capsule; one without is swapped all the same.
    if (auto* capsule = currTree.GetComponent<platform::CapsuleCollider>()) {
        scene.Destroy(*capsule);
    }
    // The copy takes the old tree's size; the template keeps its own for the next swap.
    platform::GameObject& copy = platform::ObjectCopier::Instantiate(
        *RigidTree, scene,
        {.position = old.position(), .rotation = glm::quat(1, 0, 0, 0), .parent = nullptr});
    copy.transform().SetLocalScale(scale);
    copy.transform().SetParent(parent);
    copy.transform().SetLocalPosition(position);
    copy.transform().SetLocalEulerAngles(angles);
    scene.Destroy(currTree);
    BrandTree = copy;
    return &copy;
}

}  // namespace mudtruck
