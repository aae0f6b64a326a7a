#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace mudtruck {

// A short scale pulse added to a label to flash it: each axis swings between its start size
// and 1.6 times it until `timer` runs out, then the size comes back and the component removes
// itself. Setting `timer` again extends a running pulse.
class dikkatGecici : public platform::Component {
    MUD_COMPONENT(dikkatGecici)
public:
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kRate = 4.0f;
    static constexpr float kSwing = 0.6f;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // Seconds of pulse left. Starts at kPulseSeconds, so a caller that extends the pulse right
    // after adding the component keeps its longer time.
    float timer = kPulseSeconds;

private:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool yap = false;
    glm::vec3 sp{1.0f};
};

}  // namespace mudtruck
