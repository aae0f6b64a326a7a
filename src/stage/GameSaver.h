#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "vdx/VDX_TruckTrailer.h"

namespace mudtruck {

// Keeps the truck's last good position in the preference store while the player drives,
// and puts the truck back there when the stage restarts from the checkpoint.
class GameSaver : public platform::Component {
    MUD_COMPONENT(GameSaver)
public:
    static constexpr float kNoteAfter = 30.0f;
    static constexpr float kCommitAfter = 15.0f;
    static constexpr float kMoveOnDistance = 5.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    glm::vec3 SavePos{0.0f};
    glm::vec3 SaveAngle{0.0f};
    float timer = 0.0f;
    float savetimer = 0.0f;
    bool CanSave = false;

private:
    void Restore();
    void RestoreTrailers();
    void Note();
    void Commit();
    std::vector<VDX_TruckTrailer*> Trailers() const;

    platform::Ref<platform::Transform> Player;
    std::vector<platform::Ref<VDX_TruckTrailer>> myTrailers;
    bool stored = false;
    std::vector<float> posx, posy, posz;
    std::vector<float> rotx, roty, rotz;
    std::vector<std::string> names;
};

}  // namespace mudtruck
