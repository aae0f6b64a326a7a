#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Text.h"

namespace mudtruck {

// The stage controller on the heads-up display root "Canvas": picks the stage of the pack,
// runs the pause menu, ends the stage as failed or passed, records progress, pays the reward
// and leaves the stage through the loading scene.
class GameEngine : public platform::Component {
    MUD_COMPONENT(GameEngine)
public:
    // Local scale of the gear-lever hint under the lever's parent.
    static constexpr glm::vec3 kHintScale{6.860817f, 0.7632764f, 3.03127f};
    static constexpr int kMainMenuIndex = 1;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;
    // The developer key "n" (with --dev) passes the stage; the back key opens and closes
    // the pause menu.
    void Update() override;
    void LateUpdate() override;

    void LevelFailed();
    void FinishStage();
    void MenuToggle();
    void OptionsTogge();
    void Ads();
    void ReloadCheckpoint();
    void MakeItDouble();
    void Restart();
    void LoadNextLevel();
    void ReturnToMenu();

    int32_t Price() const;
    // The reward of a finish: the stage's price less both penalties, never clamped.
    int32_t Reward() const;

    platform::Ref<platform::GameObject> Handlegear;
    platform::Ref<platform::Transform> GearStartPos;
    platform::Ref<platform::Transform> GearEndPos;
    std::vector<platform::Ref<platform::GameObject>> Trucks;
    bool ManuelStage = false;
    std::vector<platform::Ref<platform::GameObject>> Stages;
    platform::Ref<platform::GameObject> Menu;
    platform::Ref<platform::GameObject> NextLevel;
    platform::Ref<platform::GameObject> ResumeLevel;
    platform::Ref<platform::GameObject> Options;
    platform::Ref<platform::GameObject> FailedObj;
    platform::Ref<platform::GameObject> PassedObj;
    int32_t MaxStage = 0;
    int32_t Stage = 0;
    int32_t LevelNo = 0;
    std::vector<int32_t> prices;
    int32_t dmgpen = 0;
    int32_t timepen = 0;
    platform::Ref<platform::Text> pricet;
    platform::Ref<platform::Text> dmgt;
    platform::Ref<platform::Text> timet;
    platform::Ref<platform::Text> totalt;
    platform::Ref<platform::GameObject> finTexts;
    platform::Picture FanTexture;
    platform::Ref<platform::GameObject> reloadObj;
    platform::Picture TempTexture;

private:
    void BuildGearHint();
    platform::Routine failTimer();
    platform::Routine finwaitersingle();
    platform::Routine finwaiter();
    static bool Shown(const platform::Ref<platform::GameObject>& object);
    static void Show(const platform::Ref<platform::GameObject>& object, bool shown);

    // A full-screen advert is up; the back key is its own.
    bool AdvertCovers() const;

    bool cantclose = false;
    bool advertCovered_ = false;
    // The passed screen pays the reward once per finish and the doubled reward once.
    bool rewardPaid_ = false;
    bool doubled_ = false;
};

}  // namespace mudtruck
