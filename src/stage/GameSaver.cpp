#include "stage/GameSaver.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/services/Application.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

void GameSaver::Visit(platform::FieldVisitor& v) {
    FIELDS(v, SavePos, SaveAngle, timer, savetimer, CanSave);
}

void GameSaver::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        Player = &truck->transform();
    }
    const bool resume = Stored::Has(keys::CheckPoint);
    if (resume && Stored::Has(keys::PPX)) {
        Restore();
    } else if (!resume && Stored::Has(keys::PPX)) {
        Stored::Delete(keys::PPX);
    }
}

void GameSaver::Restore() {
    platform::Time::SetTimeScale(0.0f);
    Player->SetPosition({Stored::Get(keys::PPX), Stored::Get(keys::PPY), Stored::Get(keys::PPZ)});
    Player->SetLocalEulerAngles(
        {Stored::Get(keys::PRX), Stored::Get(keys::PRY), Stored::Get(keys::PRZ)});
    for (VDX_TruckTrailer* trailer : Trailers()) {
        const std::string& name = trailer->gameObject().name();
        if (!Stored::Has(keys::TrailerIndex, name)) {
            continue;
        }
        const int32_t i = Stored::Get(keys::TrailerIndex, name);
        trailer->transform().SetLocalPosition(
            {Stored::Get(keys::TPX, i), Stored::Get(keys::TPY, i), Stored::Get(keys::TPZ, i)});
        trailer->transform().SetLocalEulerAngles(
            {Stored::Get(keys::TRX, i), Stored::Get(keys::TRY, i), Stored::Get(keys::TRZ, i)});
    }
    Stored::Delete(keys::CheckPoint);
    platform::Time::SetTimeScale(1.0f);
}

void GameSaver::Update() {
    if (platform::Application::developerKeys() && platform::Input::GetKeyDown("r")) {
        Stored::Delete(keys::PPX);
    }
    if (timer < kNoteAfter) {
        timer += platform::Time::deltaTime();
    } else if (!stored) {
        const float p = Player->localEulerAngles().x;
        CanSave = (0.0f < p && p < 7.0f) || (353.0f < p && p < 360.0f);
        Note();
    } else if (savetimer < kCommitAfter) {
        savetimer += platform::Time::deltaTime();
    } else {
        Commit();
    }
}

void GameSaver::Note() {
    if (!CanSave) {
        return;
    }
    SavePos = Player->position();
    SaveAngle = Player->localEulerAngles();
    stored = true;
    const std::vector<VDX_TruckTrailer*> trailers = Trailers();
    if (trailers.empty()) {
        return;
    }
    myTrailers.assign(trailers.begin(), trailers.end());
    names.clear();
    posx.clear(), posy.clear(), posz.clear();
    rotx.clear(), roty.clear(), rotz.clear();
    for (VDX_TruckTrailer* trailer : trailers) {
        const glm::vec3 position = trailer->transform().localPosition();
        const glm::vec3 angles = trailer->transform().localEulerAngles();
        names.push_back(trailer->gameObject().name());
        posx.push_back(position.x), posy.push_back(position.y), posz.push_back(position.z);
        rotx.push_back(angles.x), roty.push_back(angles.y), rotz.push_back(angles.z);
    }
}

void GameSaver::Commit() {
    if (glm::distance(Player->position(), SavePos) <= kMoveOnDistance) {
        savetimer = 0.0f;
        return;
    }
    Stored::Set(keys::PPX, SavePos.x);
    Stored::Set(keys::PPY, SavePos.y);
    Stored::Set(keys::PPZ, SavePos.z);
    Stored::Set(keys::PRX, SaveAngle.x);
    Stored::Set(keys::PRY, SaveAngle.y);
    Stored::Set(keys::PRZ, SaveAngle.z);
    if (!Trailers().empty() && !names.empty()) {
        for (size_t n = 0; n < names.size(); ++n) {
            const int32_t i = int32_t(n);
            Stored::Set(keys::TrailerIndex, names[n], int32_t(n));
            Stored::Set(keys::TPX, i, posx[n]);
            Stored::Set(keys::TPY, i, posy[n]);
            Stored::Set(keys::TPZ, i, posz[n]);
            Stored::Set(keys::TRX, i, rotx[n]);
            Stored::Set(keys::TRY, i, roty[n]);
            Stored::Set(keys::TRZ, i, rotz[n]);
        }
    }
    timer = 0.0f;
    savetimer = 0.0f;
    stored = false;
}

std::vector<VDX_TruckTrailer*> GameSaver::Trailers() const {
    if (!Player) {
        return {};
    }
    return Player->gameObject().GetComponentsInChildren<VDX_TruckTrailer>();
}

}  // namespace mudtruck
