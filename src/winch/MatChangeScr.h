#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"

namespace mudtruck {

// Fades one part of a tree: its renderer gets a copy of its material (so trees sharing the
// material keep theirs) whose opacity falls smoothly from 1 towards 0.2; after 9 s of game
// time the part is opaque again, back on its own layer, and this component is gone.
class MatChangeScr : public platform::Component {
    MUD_COMPONENT(MatChangeScr)
public:
    static constexpr float kFaded = 0.2f;
    static constexpr float kSeconds = 9.0f;

    platform::MaterialPtr StabilMaterial;
    platform::MaterialPtr TempMaterial;
    float TS = 1.0f;

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    platform::Routine DieThis();

    platform::Ref<platform::Renderer> renderer_;
    int layer_ = 0;
};

}  // namespace mudtruck
