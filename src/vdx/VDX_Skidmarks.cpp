/*
 * Keeps tyre marks in a ring of sections and turns them into one mesh. AddSkidMark stores a
 * section with a link to the one before it; LateUpdate then rebuilds the mesh if something was
 * added, or at intervals so that fading shows. A section alone draws nothing: a quad spans a
 * section and its predecessor. Since slots are reused, a link carries the predecessor's serial
 * number as well as its index.
 */
#include "vdx/VDX_Skidmarks.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace mudtruck {
namespace {

// Fading marks are redrawn this often rather than every frame.
constexpr double kFadeRefreshSeconds = 0.25;
// Farther than this from the wheel, the section asked for belongs to an older track.
constexpr float kMaxJoinDistance = 3.0f;
const glm::vec4 kTrackColour{0.12f, 0.09f, 0.06f, 0.99f};  // below 1: drawn see-through

}  // namespace

void VDX_Skidmarks::Awake() {
    mesh_ = std::make_shared<platform::Mesh>("Skidmarks");
    auto* filter = gameObject().GetComponent<platform::MeshFilter>();
    if (filter == nullptr) {
        filter = &gameObject().AddComponent<platform::MeshFilter>();
    }
    filter->SetMesh(mesh_);
    auto* renderer = gameObject().GetComponent<platform::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = &gameObject().AddComponent<platform::MeshRenderer>();
    }
    renderer->castShadows = false;
    if (renderer->sharedMaterial() == nullptr) {
        auto material = std::make_shared<platform::Material>();
        material->SetColor(kTrackColour);
        renderer->SetSharedMaterial(material);
    }
}

// An index alone could name a slot that has since been overwritten; the serial, counted up for
// each stored section, tells the two apart. The default index of -1 is never alive.
bool VDX_Skidmarks::Alive(int index, uint64_t serial) const {
    return index >= 0 && index < int(marks_.size()) && marks_[size_t(index)].serial == serial;
}

int VDX_Skidmarks::AddSkidMark(glm::vec3 pos, glm::vec3 normal, float intensity, int lastIndex) {
    // With a single slot, each new section would overwrite the one it joins.
    const int capacity = std::max(maxMarks, 2);
    Mark mark;
    mark.position = pos + normal * groundOffset;
    mark.normal = normal;
    mark.intensity = platform::Clamp01(intensity);
    mark.born = platform::Time::time();
    // The caller gives only an index, so a reused slot can't be recognised by its serial here; the
    // join distance below stands in for that check.
    if (lastIndex >= 0 && lastIndex < int(marks_.size())) {
        Mark& last = marks_[size_t(lastIndex)];
        const glm::vec3 travel = mark.position - last.position;
        const float distance = glm::length(travel);
        if (distance < minDistance) {
            return lastIndex;
        }
        // Points across the track: with normal (0,1,0) and travel (0,0,1) it is (1,0,0), scaled
        // below to half of markWidth, 0.175 by default. Travel along the normal gives no usable
        // direction and leaves the section unjoined.
        const glm::vec3 side = glm::cross(normal, travel);
        if (distance <= kMaxJoinDistance && glm::length(side) > 1e-6f) {
            mark.side = glm::normalize(side) * (markWidth * 0.5f);
            mark.lastIndex = lastIndex;
            mark.lastSerial = last.serial;
            if (last.lastIndex < 0) {
                last.side = mark.side;  // the first section of a track takes the next one's
            }
        }
    }
    mark.serial = ++serial_;
    const int index = next_;
    if (int(marks_.size()) < capacity) {
        marks_.push_back(mark);
    } else {
        marks_[size_t(index)] = mark;
    }
    // With a capacity of 3 the slots go 0, 1, 2, 0, so the oldest section is replaced first.
    next_ = (index + 1) % capacity;
    dirty_ = true;
    return index;
}

int VDX_Skidmarks::quadCount() const {
    return int(std::count_if(marks_.begin(), marks_.end(), [this](const Mark& mark) {
        return Alive(mark.lastIndex, mark.lastSerial);
    }));
}

void VDX_Skidmarks::LateUpdate() {
    const double now = platform::Time::time();
    if (dirty_ || (!marks_.empty() && now - lastRebuild_ >= kFadeRefreshSeconds)) {
        Rebuild();
        lastRebuild_ = now;
    }
}

void VDX_Skidmarks::Rebuild() {
    dirty_ = false;
    const double now = platform::Time::time();
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colours;
    std::vector<uint32_t> triangles;
    for (const Mark& mark : marks_) {
        // Skips track starts and sections whose predecessor was overwritten, so a track shortens
        // from its old end.
        if (!Alive(mark.lastIndex, mark.lastSerial)) {
            continue;
        }
        const Mark& last = marks_[size_t(mark.lastIndex)];
        // With 30 s to fade, a mark of intensity 0.8 aged 15 s gets 0.5 here and alpha 0.4 below.
        // A fadeSeconds of zero or less turns fading off.
        const float fade = fadeSeconds > 0.0f
                               ? platform::Clamp01(1.0f - float(now - mark.born) / fadeSeconds)
                               : 1.0f;
        if (fade <= 0.0f) {
            continue;
        }
        const auto first = uint32_t(vertices.size());
        // Back-left, back-right, front-right, front-left: clockwise seen from above.
        vertices.insert(vertices.end(), {last.position - last.side, last.position + last.side,
                                         mark.position + mark.side, mark.position - mark.side});
        normals.insert(normals.end(), {last.normal, last.normal, mark.normal, mark.normal});
        const glm::vec4 colour{1.0f, 1.0f, 1.0f, mark.intensity * fade};
        colours.insert(colours.end(), 4, colour);
        triangles.insert(triangles.end(),
                         {first, first + 3, first + 2, first, first + 2, first + 1});
    }
    // Emptied first, so that the old indices never refer past the end of a shorter vertex list.
    mesh_->SetTriangles({});
    mesh_->SetVertices(std::move(vertices));
    mesh_->SetNormals(std::move(normals));
    mesh_->SetColors(std::move(colours));
    mesh_->SetTriangles(std::move(triangles));
    mesh_->RecalculateBounds();
}

}  // namespace mudtruck
