#include "stage/GameSaver.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"

namespace mudtruck {

using platform::PreferenceStore;

namespace {

// Farther than any stage reaches from its origin, in metres: a stored position beyond it is
// not one the game wrote.
constexpr float kMaxStoredCoordinate = 1.0e5f;

// Three stored floats, or nullopt (with one log line) when one is not a usable number: the
// store keeps whatever bits it was given, and NaN must not reach the truck's transform.
std::optional<glm::vec3> StoredVector(const std::string& x, const std::string& y,
                                      const std::string& z, float limit) {
    const glm::vec3 value(PreferenceStore::GetFloat(x), PreferenceStore::GetFloat(y),
                          PreferenceStore::GetFloat(z));
    for (int i = 0; i < 3; ++i) {
        if (!(std::abs(value[i]) <= limit)) {
            platform::Log::Error("GameSaver: stored " + x + "/" + y + "/" + z +
                                 " is not a usable value; the saved placement is ignored");
            return std::nullopt;
        }
    }
    return value;
}

std::optional<glm::vec3> StoredPosition(const std::string& x, const std::string& y,
                                        const std::string& z) {
    return StoredVector(x, y, z, kMaxStoredCoordinate);
}

std::optional<glm::vec3> StoredAngles(const std::string& x, const std::string& y,
                                      const std::string& z) {
    return StoredVector(x, y, z, std::numeric_limits<float>::max());
}

}  // namespace

void GameSaver::Visit(platform::FieldVisitor& v) {
    FIELDS(v, SavePos, SaveAngle, timer, savetimer, CanSave);
}

void GameSaver::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        Player = &truck->transform();
    }
    const bool resume = PreferenceStore::HasKey("CheckPoint");
    if (resume && PreferenceStore::HasKey("PPX")) {
        Restore();
    } else if (!resume && PreferenceStore::HasKey("PPX")) {
        PreferenceStore::DeleteKey("PPX");
    }
}

void GameSaver::Restore() {
    platform::Time::SetTimeScale(0.0f);
    const auto position = StoredPosition("PPX", "PPY", "PPZ");
    const auto angles = position ? StoredAngles("PRX", "PRY", "PRZ") : std::nullopt;
    if (position && angles) {
        Player->SetPosition(*position);
        Player->SetLocalEulerAngles(*angles);
        RestoreTrailers();
    }
    PreferenceStore::DeleteKey("CheckPoint");
    platform::Time::SetTimeScale(1.0f);
}

void GameSaver::RestoreTrailers() {
    for (VDX_TruckTrailer* trailer : Trailers()) {
        const std::string& name = trailer->gameObject().name();
        if (!PreferenceStore::HasKey(name)) {
            continue;
        }
        const std::string i = std::to_string(PreferenceStore::GetInt(name));
        const auto position = StoredPosition("TPX" + i, "TPY" + i, "TPZ" + i);
        const auto angles = position ? StoredAngles("TRX" + i, "TRY" + i, "TRZ" + i) : std::nullopt;
        if (position && angles) {
            trailer->transform().SetLocalPosition(*position);
            trailer->transform().SetLocalEulerAngles(*angles);
        }
    }
}

void GameSaver::Update() {
    if (platform::Input::GetKeyDown("r")) {
        PreferenceStore::DeleteKey("PPX");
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
    PreferenceStore::SetFloat("PPX", SavePos.x);
    PreferenceStore::SetFloat("PPY", SavePos.y);
    PreferenceStore::SetFloat("PPZ", SavePos.z);
    PreferenceStore::SetFloat("PRX", SaveAngle.x);
    PreferenceStore::SetFloat("PRY", SaveAngle.y);
    PreferenceStore::SetFloat("PRZ", SaveAngle.z);
    if (!Trailers().empty() && !names.empty()) {
        for (size_t n = 0; n < names.size(); ++n) {
            const std::string i = std::to_string(n);
            PreferenceStore::SetInt(names[n], int(n));
            PreferenceStore::SetFloat("TPX" + i, posx[n]);
            PreferenceStore::SetFloat("TPY" + i, posy[n]);
            PreferenceStore::SetFloat("TPZ" + i, posz[n]);
            PreferenceStore::SetFloat("TRX" + i, rotx[n]);
            PreferenceStore::SetFloat("TRY" + i, roty[n]);
            PreferenceStore::SetFloat("TRZ" + i, rotz[n]);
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
