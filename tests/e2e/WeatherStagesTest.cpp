// The weather and ambience of the stages as laid out in the packs: rain volumes on the road,
// snow settling on rocks, wind on the mountain pass and the sounds of hitting wood and stone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "GameRig.h"
#include "ground/CoverAPI.h"
#include "ground/RainStarter.h"
#include "ground/WaterEffectEngine.h"
#include "ground/WindSounder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Bounds.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/Terrain.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace {

// Drives or rams through two stages of pack 3 and compares what the weather and sound components
// do with where the truck is. Open boots a stage and returns its group, from which the tests
// collect rain volumes, snow covers and obstacles. The two driving tests gather counts and peaks
// in a callback that runs during DriveStage and judge them only once the stage is passed. The
// collision test instead throws the truck at one obstacle after another in the same running scene,
// using Ram.
constexpr int kMarshRoad = 1;     // pack 3: two rain volumes that overlap
constexpr int kMountainPass = 2;  // pack 3: snow, wind, obstacles

class WeatherStagesTest : public GameRig {
protected:
    platform::GameObject& Open(int pack, int stage) {
        platform::PreferenceStore::SetInt("Stage", stage);
        Boot(pack);
        Frames(1);
        return Object("Stage" + std::to_string(stage));
    }
    platform::GameObject& Truck() { return *scene().FindWithTag("Player"); }

    // Sets the truck `run` metres before `target` on the line it stands on along its own
    // forward axis, and sends it at it at `speed` m/s.
    void Ram(int stage, const platform::GameObject& target, float run, float speed) {
        const glm::vec3 ahead = target.transform().forward();
        // With the target at z = 100 facing +z and a run of 7, the truck starts at z = 93.
        glm::vec3 from = target.transform().position() - ahead * run;
        auto& ground =
            *Object("Stage" + std::to_string(stage)).GetComponentInChildren<platform::Terrain>();
        // The height comes from the terrain under the starting point, as the ground there may
        // differ from that at the target; the extra 0.3 keeps the truck from starting sunk into
        // it.
        from.y = ground.SampleHeight(from) + 0.3f;
        Truck().transform().SetPositionAndRotation(from, platform::LookRotation(ahead));
        auto& body = *Truck().GetComponent<platform::Rigidbody>();
        body.SetVelocity(ahead * speed);
        // Clears the spin left from an earlier impact, which would turn the truck off its line.
        body.SetAngularVelocity(glm::vec3(0.0f));
    }
};

// The road also crosses mud, which splashes the screen.
TEST_F(WeatherStagesTest, DropsFallOnTheScreenOnlyWhileTheTruckIsInARainVolume) {
    platform::GameObject& group = Open(kPack3, kMarshRoad);
    std::vector<platform::Bounds> volumes;
    for (const auto* rain : group.GetComponentsInChildren<mudtruck::RainStarter>()) {
        volumes.push_back(rain->gameObject().GetComponent<platform::BoxCollider>()->bounds());
    }
    ASSERT_EQ(volumes.size(), 2u);
    ASSERT_TRUE(volumes[0].Intersects(volumes[1])) << "the volumes overlap";
    const auto& screen = *Object("Canvas").GetComponent<mudtruck::WaterEffectEngine>();
    const platform::Transform& rain = Object("Screen Effects/Rain").transform();
    const platform::Transform& truck = Truck().transform();
    const auto& splash = *Object("Screen Effects/MudSplash").GetComponent<platform::Image>();
    float muddiest = 0.0f;

    // Deep inside a volume, or well clear of all, by more than the truck's half length.
    auto volumesAround = [&](float margin) {
        int count = 0;
        for (platform::Bounds volume : volumes) {
            // The loop works on a copy, so the stored volumes keep their size. A half width of 10
            // becomes 14 with a margin of 4 and 6 with -4; a half height of 3 would become -1 with
            // -4 and is held at 0, since negative extents describe no box.
            volume.extents = glm::max(volume.extents + glm::vec3(margin), glm::vec3(0.0f));
            count += volume.Contains(truck.position());
        }
        return count;
    };
    std::set<platform::ObjectId> seen;
    int dropsInRain = 0, dropsInTheDry = 0, framesInBoth = 0, dryWhileInside = 0,
        wetWhileOutside = 0;
    const double seconds = DriveStage(kMarshRoad, 150.0, [&] {
        // Inside uses the grown volumes and deep the shrunken ones. In the band between them, 4 m
        // either way from a volume's faces, the truck is only partly in the rain, so neither a dry
        // nor a wet screen counts as an error there.
        const bool inside = volumesAround(4.0f) > 0;
        for (const platform::Transform* drop : rain.children()) {
            // A drop stays on the screen for several frames; insert reports true only the first
            // time its id is met, so it is counted once, by where the truck was then.
            if (seen.insert(drop->gameObject().id()).second) {
                ++(inside ? dropsInRain : dropsInTheDry);
            }
        }
        const int deep = volumesAround(-4.0f);
        framesInBoth += deep == 2;
        dryWhileInside += deep > 0 && !screen.Water;
        wetWhileOutside += !inside && screen.Water;
        // Fill times opacity, so a splash counts only if it is both spread and visible: half
        // filled at alpha 0.2 gives 0.1.
        muddiest = std::max(muddiest, splash.fillAmount() * splash.color.w);
    });
    ASSERT_TRUE(Shown("Canvas/Passed")) << "after " << seconds << " s";
    EXPECT_GT(dropsInRain, 20);
    EXPECT_EQ(dropsInTheDry, 0);
    EXPECT_GT(framesInBoth, 30) << "the road runs through the overlap";
    EXPECT_EQ(dryWhileInside, 0) << "leaving one volume inside the other keeps the rain";
    EXPECT_EQ(wetWhileOutside, 0);
    EXPECT_GT(muddiest, 0.05f) << "mud on the screen";
}

TEST_F(WeatherStagesTest, OnTheMountainPassSnowSettlesOnTheRocksAndTheWindRisesToFull) {
    platform::GameObject& group = Open(kPack3, kMountainPass);
    const auto covers = group.GetComponentsInChildren<mudtruck::CoverAPI>();
    ASSERT_FALSE(covers.empty());
    // Reads the material anew on each call, so the same covers can be asked before and after the
    // drive.
    auto snow = [](const mudtruck::CoverAPI* cover) {
        return cover->gameObject().GetComponent<platform::Renderer>()->material()->GetFloat(
            platform::shaders::kSnowAmount);
    };
    for (const auto* cover : covers) {
        // Compared with a limit well below the final 20 rather than with 0, as one frame has
        // already run.
        EXPECT_LT(snow(cover), 2.0f) << "bare at the start";
    }
    const auto* wind = group.GetComponentInChildren<mudtruck::WindSounder>();
    ASSERT_NE(wind, nullptr);
    const platform::AudioSource& howl = *wind->mas;
    // The sound plays from the start at volume 0; the wind is heard by raising the volume, not by
    // starting the clip.
    EXPECT_TRUE(howl.isPlaying());
    EXPECT_EQ(howl.volume, 0.0f) << "calm in the valley";

    float loudest = 0.0f, highest = 0.0f;
    const double seconds = DriveStage(kMountainPass, 150.0, [&] {
        // Only the peak is kept, so the wind may drop again before the finish.
        loudest = std::max(loudest, howl.volume);
        highest = std::max(highest, Truck().transform().position().y);
    });
    ASSERT_TRUE(Shown("Canvas/Passed")) << "after " << seconds << " s";
    EXPECT_GE(highest, 45.0f);
    EXPECT_EQ(loudest, 1.0f);
    for (const auto* cover : covers) {
        EXPECT_EQ(snow(cover), 20.0f) << cover->gameObject().name();
    }
}

TEST_F(WeatherStagesTest, HittingWoodKnocksAndHittingStoneClacks) {
    platform::GameObject& group = Open(kPack3, kMountainPass);
    // It rides along with the truck by now.
    const platform::GameObject* player = scene().Find("Audier");
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->transform().IsChildOf(Truck().transform()));
    const platform::AudioSource& audier = *player->GetComponent<platform::AudioSource>();
    // A loose crate weighs tens of kilograms, a loose rock several hundred.
    const struct {
        const char* obstacle;
        const char* sound;
        // Read only for targets tagged "Rigider"; the rows with 0, 0 are for obstacles expected to
        // stay fixed, and would fail if one came loose with any mass.
        float lightest, heaviest;  // kg, once loose
    } cases[] = {{"wood crate", "Wood", 20.0f, 150.0f},
                 {"wood stack", "Wood", 0.0f, 0.0f},
                 {"stone boulder", "Stone", 0.0f, 0.0f},
                 {"rock", "Stone", 200.0f, 1500.0f}};
    for (const auto& c : cases) {
        const platform::GameObject* target = nullptr;
        for (const platform::Transform* child : group.transform().children()) {
            // Matches the start of the name and takes the first direct child that fits, so "rock"
            // does not pick up "stone boulder".
            if (child->gameObject().name().starts_with(c.obstacle)) {
                target = &child->gameObject();
                break;
            }
        }
        ASSERT_NE(target, nullptr) << c.obstacle;
        // From 7 m between origins at 6 m/s the truck needs at most about 1.2 s if nothing slows
        // it, which the 90 frames below cover at 60 frames a second.
        Ram(kMountainPass, *target, 7.0f, 6.0f);
        std::set<std::string> heard;
        for (int frame = 0; frame < 90; ++frame) {
            Frames(1);
            // Looked at in every frame, because a short sound may be over before the last one.
            for (const auto& shot : audier.oneShots()) {
                // Drops the last character of the clip's name, so that numbered variants count as
                // one sound: "Wood1" becomes "Wood".
                heard.insert(shot.clip->name().substr(0, shot.clip->name().size() - 1));
            }
        }
        // Comparing whole sets fails on silence as well as on a sound of the wrong kind.
        EXPECT_EQ(heard, std::set<std::string>{c.sound}) << target->name();
        if (target->CompareTag("Rigider")) {
            const auto* body = target->GetComponent<platform::Rigidbody>();
            ASSERT_NE(body, nullptr) << target->name() << " comes loose";
            EXPECT_GE(body->mass, c.lightest) << target->name();
            EXPECT_LE(body->mass, c.heaviest) << target->name();
        }
    }
}

}  // namespace
