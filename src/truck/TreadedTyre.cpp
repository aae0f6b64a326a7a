#include "truck/TreadedTyre.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "truck/TruckShapes.h"

namespace mudtruck {

platform::MeshPtr TreadedTyre::Mesh(float diameter, float width) {
    TruckShapes shapes;
    // Lugs a twentieth of the diameter deep: a mud tyre's, and still plain at 50 m.
    shapes.Tyre(glm::vec3(0.0f), diameter * 0.5f, width, diameter * 0.05f);
    return shapes.Build("Treaded Tyre");
}

void TreadedTyre::Awake() {
    platform::MeshFilter* filter = gameObject().GetComponent<platform::MeshFilter>();
    if (filter == nullptr) {
        filter = &gameObject().AddComponent<platform::MeshFilter>();
    }
    filter->SetSharedMesh(Mesh(diameter, width));
}

}  // namespace mudtruck
