#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"

// For tests that run the game's own scenes.

// Scenes change the quality level, the listener's volume and the sky: each test starts from
// the defaults.
inline void ResetSceneSettings() {
    platform::QualitySettings::Reset();
    platform::AudioListener::Reset();
    platform::RenderSettings::Reset();
}

// An object of `scene` by its "root/child" path, shown or not (the scene's own Find skips
// hidden objects); nullptr if there is none.
inline platform::GameObject* FindByPath(const platform::Scene& scene, const std::string& path) {
    const std::string rootName = path.substr(0, path.find('/'));
    for (platform::GameObject* root : scene.RootObjects()) {
        if (root->name() != rootName) {
            continue;
        }
        if (rootName == path) {
            return root;
        }
        platform::Transform* child = root->transform().Find(path.substr(rootName.size() + 1));
        return child != nullptr ? &child->gameObject() : nullptr;
    }
    return nullptr;
}

// The same, for objects the test cannot go on without: a missing one fails the test and stops.
inline platform::GameObject& ObjectByPath(const platform::Scene& scene, const std::string& path) {
    platform::GameObject* found = FindByPath(scene, path);
    if (found == nullptr) {
        ADD_FAILURE() << "scene '" << scene.name() << "' has no object '" << path << "'";
        std::abort();
    }
    return *found;
}
