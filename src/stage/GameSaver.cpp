/*
 * Saves the truck's placement in two steps and restores it after a checkpoint restart. Update
 * first has Note take a snapshot in memory, then has Commit write it to the store once the truck
 * has moved away from it. Start either restores the stored placement, when CheckPoint is set, or
 * drops it. PPX doubles as the mark that a placement exists, here and in GameEngine's menu.
 */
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
#include "platform/services/Application.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

namespace {

// Farther than any stage reaches from its origin, in metres: a stored position beyond it is
// not one the game wrote.
constexpr float kMaxStoredCoordinate = 1.0e5f;

// The stored vector, or nullopt (with one log line) when a part is not a usable number: the
// store keeps whatever bits it was given, and NaN must not reach the truck's transform.
std::optional<glm::vec3> Usable(glm::vec3 value, float limit, const std::string& keys) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated <= because every comparison with NaN is false: NaN is rejected
        // here, while a test for > limit would let it through.
        if (!(std::abs(value[i]) <= limit)) {
            platform::Log::Error("GameSaver: stored " + keys +
                                 " is not a usable value; the saved placement is ignored");
            return std::nullopt;
        }
    }
    return value;
}

std::optional<glm::vec3> UsablePosition(glm::vec3 value, const std::string& keys) {
    return Usable(value, kMaxStoredCoordinate, keys);
}

// The largest float as the limit lets every finite angle pass and stops only infinities and NaN.
std::optional<glm::vec3> UsableAngles(glm::vec3 value, const std::string& keys) {
    return Usable(value, std::numeric_limits<float>::max(), keys);
}

}  // namespace

void GameSaver::Visit(platform::FieldVisitor& v) {
    FIELDS(v, SavePos, SaveAngle, timer, savetimer, CanSave);
}

void GameSaver::Start() {
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        Player = &truck->transform();
    }
    // ReloadCheckpoint sets CheckPoint before the scene is loaded again. A start without it is a
    // fresh run, so an old placement is dropped by deleting its mark, PPX.
    const bool resume = Stored::Has(keys::CheckPoint);
    if (resume && Stored::Has(keys::PPX)) {
        Restore();
    } else if (!resume && Stored::Has(keys::PPX)) {
        Stored::Delete(keys::PPX);
    }
}

void GameSaver::Restore() {
    platform::Time::SetTimeScale(0.0f);
    const auto position = UsablePosition(
        {Stored::Get(keys::PPX), Stored::Get(keys::PPY), Stored::Get(keys::PPZ)}, "PPX/PPY/PPZ");
    // The angles are checked only if the position passed, so a bad placement logs one line, and
    // the truck is moved only when both are usable.
    const auto angles =
        position
            ? UsableAngles({Stored::Get(keys::PRX), Stored::Get(keys::PRY), Stored::Get(keys::PRZ)},
                           "PRX/PRY/PRZ")
            : std::nullopt;
    if (position && angles) {
        Player->SetPosition(*position);
        Player->SetLocalEulerAngles(*angles);
        RestoreTrailers();
    }
    // Removed even when the placement was refused, so one request serves one start and the next
    // plain start is a fresh run.
    Stored::Delete(keys::CheckPoint);
    platform::Time::SetTimeScale(1.0f);
}

// Finds each trailer's number by its object name, then reads the placement under the keys with
// that number. A trailer without a stored number, or with unusable values, stays where it is.
void GameSaver::RestoreTrailers() {
    for (VDX_TruckTrailer* trailer : Trailers()) {
        const std::string& name = trailer->gameObject().name();
        if (!Stored::Has(keys::TrailerIndex, name)) {
            continue;
        }
        const int32_t i = Stored::Get(keys::TrailerIndex, name);
        const std::string n = std::to_string(i);
        const auto position = UsablePosition(
            {Stored::Get(keys::TPX, i), Stored::Get(keys::TPY, i), Stored::Get(keys::TPZ, i)},
            "TPX" + n + "/TPY" + n + "/TPZ" + n);
        const auto angles =
            position ? UsableAngles({Stored::Get(keys::TRX, i), Stored::Get(keys::TRY, i),
                                     Stored::Get(keys::TRZ, i)},
                                    "TRX" + n + "/TRY" + n + "/TRZ" + n)
                     : std::nullopt;
        if (position && angles) {
            trailer->transform().SetLocalPosition(*position);
            trailer->transform().SetLocalEulerAngles(*angles);
        }
    }
}

void GameSaver::Update() {
    if (platform::Application::developerKeys() && platform::Input::GetKeyDown("r")) {
        Stored::Delete(keys::PPX);
    }
    // One phase runs per frame: 30 seconds of waiting, then a try at Note each frame until it
    // succeeds, then 15 seconds before Commit.
    if (timer < kNoteAfter) {
        timer += platform::Time::deltaTime();
    } else if (!stored) {
        const float p = Player->localEulerAngles().x;
        // Accepts a pitch of less than 7 degrees either way, where a small negative tilt reads as
        // just under 360: 3 and 355 pass, 20 does not. The bounds themselves are excluded.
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
    // Set before the trailers are looked at, so a truck without any still completes its snapshot.
    stored = true;
    const std::vector<VDX_TruckTrailer*> trailers = Trailers();
    if (trailers.empty()) {
        return;
    }
    myTrailers.assign(trailers.begin(), trailers.end());
    // The lists run in parallel: entry n in each belongs to the same trailer, so they are cleared
    // and filled together.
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
    // A truck still within 5 units of the snapshot has not moved on. Only savetimer restarts, so
    // the same snapshot is tried again 15 seconds later.
    if (glm::distance(Player->position(), SavePos) <= kMoveOnDistance) {
        savetimer = 0.0f;
        return;
    }
    // Writes the snapshot from Note, not the truck's present position, which has not been checked
    // for tilt.
    Stored::Set(keys::PPX, SavePos.x);
    Stored::Set(keys::PPY, SavePos.y);
    Stored::Set(keys::PPZ, SavePos.z);
    Stored::Set(keys::PRX, SaveAngle.x);
    Stored::Set(keys::PRY, SaveAngle.y);
    Stored::Set(keys::PRZ, SaveAngle.z);
    // Note returns early for a truck without trailers and leaves older lists in place, so the
    // present trailers are checked as well as the names.
    if (!Trailers().empty() && !names.empty()) {
        for (size_t n = 0; n < names.size(); ++n) {
            const int32_t i = int32_t(n);
            // Trailer names must differ, since a repeated name would keep only its last number.
            Stored::Set(keys::TrailerIndex, names[n], int32_t(n));
            Stored::Set(keys::TPX, i, posx[n]);
            Stored::Set(keys::TPY, i, posy[n]);
            Stored::Set(keys::TPZ, i, posz[n]);
            Stored::Set(keys::TRX, i, rotx[n]);
            Stored::Set(keys::TRY, i, roty[n]);
            Stored::Set(keys::TRZ, i, rotz[n]);
        }
    }
    // Starts the cycle again, with the next snapshot due after another 30 seconds.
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
