#pragma once

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/TemplateLibrary.h"
#include "platform/Time.h"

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
        platform::Random::Seed(0);
    }
};
