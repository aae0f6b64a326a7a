/*
 * Advances a sign along its spawner's path by elapsed time and destroys it near the end or once
 * the spawner is gone.
 */
#include "ground/TabelaObj.h"

#include "ground/Tabela.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace mudtruck {

void TabelaObj::Update() {
    if (!myt) {
        // Its spawner is gone with the stage: nothing left to follow.
        gameObject().scene().Destroy(gameObject());
        return;
    }
    // A 0.02 s frame adds 0.004, so the sign lasts about 4.85 s from the first point.
    percent += platform::Time::deltaTime() / kPathSeconds;
    if (percent >= kVanishAt) {
        gameObject().scene().Destroy(gameObject());
    }
    Place();
}

void TabelaObj::Place() {
    if (!myt) {
        return;
    }
    transform().SetPosition(myt->PointAt(percent));
    transform().LookAt(myt->PointAt(percent + kLookAhead));
}

}  // namespace mudtruck
