#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mudtruck {

class Tabela;

// The marker of a guide-sign spawner: a rendered child of the Tabela's object. Each time a
// camera is about to draw it, the spawner is told it is on screen.
class TabelaFoot : public platform::Component {
    MUD_COMPONENT(TabelaFoot)
public:
    platform::Ref<Tabela> tt;

    void Start() override;
    void OnWillRender(platform::Camera& camera) override;
};

}  // namespace mudtruck
