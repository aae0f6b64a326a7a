#include "ground/TabelaFoot.h"

#include "ground/Tabela.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace mudtruck {

void TabelaFoot::Start() {
    if (platform::Transform* parent = transform().parent()) {
        if (auto* spawner = parent->gameObject().GetComponent<Tabela>()) {
            tt = *spawner;
        }
    }
}

void TabelaFoot::OnWillRender(platform::Camera& /*camera*/) {
    // A marker shown before its first frame is drawn once before it has started.
    if (tt) {
        tt->work = true;
    }
}

}  // namespace mudtruck
