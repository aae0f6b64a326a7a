#include "menus/Loading.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneManager.h"
#include "stage/StoredKeys.h"

namespace mudtruck {

void Loading::Visit(platform::FieldVisitor& v) {
    FIELDS(v, LoadBar);
}

void Loading::Start() {
    StartRoutine(LoadNewScene(), "LoadNewScene");
}

platform::Routine Loading::LoadNewScene() {
    const int target = Stored::Get(keys::LoadLevel);
    const auto operation = platform::SceneManager::LoadSceneAsync(target);
    while (!operation->isDone) {
        if (LoadBar) {
            LoadBar->SetFillAmount(operation->progress);
        }
        co_await platform::NextFrame{};
    }
    if (operation->failed && target != kMainMenuIndex) {
        platform::Log::Error("Loading: build index " + std::to_string(target) +
                             " could not be loaded; back to the main menu");
        platform::SceneManager::LoadScene(kMainMenuIndex);
    }
}

}  // namespace mudtruck
