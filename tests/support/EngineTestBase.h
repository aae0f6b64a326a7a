#pragma once

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Screen.h"
#include "platform/input/Input.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Application.h"
#include "platform/services/Locale.h"

// Puts every engine service back to its start state around each test, so tests can run in
// any order inside one process.
class EngineTestBase : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }

    static void ResetEngine() {
        platform::SceneManager::Reset();
        platform::TemplateLibrary::Clear();
        platform::Resources::UnloadAll();
        platform::Time::Reset();
        platform::Input::Reset();
        platform::Application::Reset();
        platform::Screen::Reset();
        platform::Locale::Reset();
        platform::Random::Seed(0);
    }
};
