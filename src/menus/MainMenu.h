#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mudtruck {

// The main menu on its display root "Canvas": first-run defaults, the continue button, the
// stage-select pages and the options and market panels. Buttons reach the operations by the
// message of the same name sent to this object ("NexStage" takes an int argument).
class MainMenu : public platform::Component {
    MUD_COMPONENT(MainMenu)
public:
    // The pack that the stage select opens; its scene sits at this build index minus one.
    static constexpr int32_t kFirstPack = 2;
    static constexpr float kFirstRunSensitivity = 0.5f;

    // The first run's quality level for a device with `memory` megabytes of system plus
    // graphics memory and `processors` cores.
    static int32_t QualityFor(int32_t memory, int32_t processors);

    void Visit(platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeStage();
    void OpenStage(int32_t stage, int32_t level);
    void MarketToggle();
    void ResumeGame();
    void ads();
    void OptionsToggle();
    void NewGame();
    void CloseStages();
    void NexStage(int32_t i);
    void QuitGame();

    int32_t shownPage() const { return currentStage; }

    std::vector<platform::Ref<platform::GameObject>> Stages;
    platform::Ref<platform::GameObject> ResumeGameButton;
    platform::Ref<platform::GameObject> Options;
    platform::Ref<platform::GameObject> StageMain;

private:
    void StoreFirstRunDefaults();
    void ShowOnlyPage(int32_t page);

    int32_t currentStage = 0;

public:
    platform::Ref<platform::GameObject> devamBut;
    platform::Ref<platform::GameObject> MarketObj;
};

}  // namespace mudtruck
