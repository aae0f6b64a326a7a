#pragma once

#include <glm/vec4.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace platform {

class UiMesh;

// The geometry of a filled image: the part of its rectangle a fill shows, with texture
// coordinates running 0..1 across the whole rectangle.
class ImageFill {
public:
    struct Settings {
        FillMethod method = FillMethod::Radial360;
        int origin = 0;
        bool clockwise = true;
        float amount = 1.0f;
    };

    static void Add(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour);

private:
    static void AddLinear(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour);
    static void AddRadial(UiMesh& mesh, const Rect& rect, const Settings& fill, glm::vec4 colour);
};

}  // namespace platform
