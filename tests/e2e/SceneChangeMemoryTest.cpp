// Leaving a stage gives back what it took: scene changes that leave objects, components,
// physics worlds or event handlers behind grow the game for as long as it is played.
#include <gtest/gtest.h>

#include <ostream>

#include "GameRig.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Object.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/RewardedVideoService.h"
#include "platform/storage/PreferenceStore.h"
#include "stage/GameEngine.h"

namespace {

// What the engine's own registries hold.
struct Held {
    size_t objects = 0;  // game objects and components, templates included
    size_t worlds = 0;
    size_t advertHandlers = 0;

    friend bool operator==(const Held&, const Held&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Held& held) {
        return out << held.objects << " objects, " << held.worlds << " physics worlds, "
                   << held.advertHandlers << " advert handlers";
    }
};

Held Now() {
    const auto& video = platform::RewardedVideoService::Instance();
    return {platform::Object::liveCount(), platform::PhysicsWorld::worldCount(),
            video.loaded.handlerCount() + video.rewarded.handlerCount()};
}

class SceneChangeMemoryTest : public GameRig {
protected:
    mudtruck::GameEngine& Stage() {
        auto* stage = scene().FindObjectOfType<mudtruck::GameEngine>();
        EXPECT_NE(stage, nullptr) << "no stage controller in '" << scene().name() << "'";
        return *stage;
    }

    // From the menu into the third stage of the first pack (the first two are tutorials),
    // a restart of it, and back to the menu, with a few seconds played in each.
    void Round() {
        platform::PreferenceStore::SetInt("Stage", 2);
        platform::PreferenceStore::SetInt("LoadLevel", kPack2);
        platform::SceneManager::LoadScene("Loading");
        Frames(1);
        LoadThrough("pack2");
        Run(2.0);
        Stage().Restart();
        Frames(1);
        LoadThrough("pack2");
        Run(2.0);
        Stage().ReturnToMenu();
        Frames(1);
        LoadThrough("menu");
        Run(1.0);
    }
};

// The first round also fills the caches that are kept for good (templates); the rounds
// after it must end in the menu with just what the first one left.
TEST_F(SceneChangeMemoryTest, EveryRoundTripToAStageEndsWithWhatTheFirstLeft) {
    platform::LogCapture log(platform::LogCapture::Echo::Silence);
    Boot(kMenu);
    Run(1.0);
    Round();
    const Held first = Now();
    EXPECT_LE(first.worlds, 1u) << "only the menu's own physics world is left";
    for (int round = 2; round <= 3; ++round) {
        Round();
        EXPECT_EQ(Now(), first) << "after round " << round;
    }
}

}  // namespace
