#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

class Tabela;

// A guide sign gliding along its spawner's path: the whole path in kPathSeconds, facing the
// way it moves, gone at kVanishAt of the way (it never reaches the last point).
class TabelaObj : public platform::Component {
    MUD_COMPONENT(TabelaObj)
public:
    static constexpr float kPathSeconds = 5.0f;
    static constexpr float kVanishAt = 0.97f;
    static constexpr float kLookAhead = 0.01f;  // of the path

    platform::Ref<Tabela> myt;
    float percent = 0.0f;  // 0 at the first path point, 1 at the last

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, percent); }
    void Update() override;

    // Puts the sign at `percent` of its path, looking along it.
    void Place();
};

}  // namespace mudtruck
