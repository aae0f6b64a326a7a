#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// The scene's tyre tracks: one mesh of dark quads laid along each wheel's path. Marks fade
// with age and the oldest section is reused once `maxMarks` exist, so the cost stays bounded.
class VDX_Skidmarks : public platform::Component {
    MUD_COMPONENT(VDX_Skidmarks)
public:
    int maxMarks = 1024;
    float markWidth = 0.35f;
    // Height above the ground, so the marks do not flicker into it.
    float groundOffset = 0.02f;
    // A new section is laid only this far from the last one of the same track.
    float minDistance = 0.25f;
    float fadeSeconds = 30.0f;

    void Visit(platform::FieldVisitor& v) override {
        FIELDS(v, maxMarks, markWidth, groundOffset, minDistance, fadeSeconds);
    }
    void Awake() override;
    void LateUpdate() override;

    // Adds a section at `pos` joined to section `lastIndex` of the same track (−1, or a section
    // reused since, starts a new track). Returns the new section's index, or `lastIndex` while
    // the wheel is still within `minDistance` of it.
    int AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex);

    int markCount() const { return int(marks_.size()); }
    // Quads drawn: sections joined to a living predecessor.
    int quadCount() const;
    const platform::MeshPtr& mesh() const { return mesh_; }

private:
    struct Mark {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 side{0.0f};
        float intensity = 0.0f;
        double born = 0.0;
        uint64_t serial = 0;
        int lastIndex = -1;
        uint64_t lastSerial = 0;
    };

    bool Alive(int index, uint64_t serial) const;
    void Rebuild();

    std::vector<Mark> marks_;
    int next_ = 0;
    uint64_t serial_ = 0;
    platform::MeshPtr mesh_;
    bool dirty_ = false;
    double lastRebuild_ = 0.0;
};

}  // namespace mudtruck
