/*
 * Loads the scene whose build index is stored, showing progress on a bar meanwhile. Start launches
 * a routine that settles the target once, then polls the asynchronous load frame by frame. Two
 * fallbacks lead to the main menu: a target equal to this scene, and a load that fails.
 */
#include "menus/Loading.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

void Loading::Visit(platform::FieldVisitor& v) {
    FIELDS(v, LoadBar);
}

void Loading::Start() {
    StartRoutine(LoadNewScene(), "LoadNewScene");
}

// The stored target, unless it would bring the player back here for ever: then (with one log
// line) the main menu.
int Loading::Target() const {
    const int target = Stored::Get(keys::LoadLevel);
    if (target != gameObject().scene().buildIndex()) {
        return target;
    }
    platform::Log::Error("Loading: stored \"LoadLevel\" " + std::to_string(target) +
                         " is the loading scene itself; going to the main menu instead");
    return kMainMenuIndex;
}

platform::Routine Loading::LoadNewScene() {
    const int target = Target();
    const auto operation = platform::SceneManager::LoadSceneAsync(target);
    while (!operation->isDone) {
        if (LoadBar) {
            LoadBar->SetFillAmount(operation->progress);
        }
        // Gives control back until the next frame, so the bar can be redrawn while loading goes
        // on.
        co_await platform::NextFrame{};
    }
    // A failed load of the main menu itself is not tried again, since the fallback would be the
    // same scene.
    if (operation->failed && target != kMainMenuIndex) {
        platform::Log::Error("Loading: build index " + std::to_string(target) +
                             " could not be loaded; back to the main menu");
        platform::SceneManager::LoadScene(kMainMenuIndex);
    }
}

}  // namespace mudtruck
