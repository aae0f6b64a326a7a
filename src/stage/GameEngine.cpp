/*
 * Runs a stage from its start to the scene change that ends it. Start takes the stage index from
 * the store and shows the matching object. LevelFailed and FinishStage both end in the pause menu,
 * which cantclose then keeps open. The routines after a finish wait in real time, because the open
 * menu has set the time scale to 0. The ways out load the "Loading" scene and pass on what comes
 * next through stored keys.
 */
#include "stage/GameEngine.h"

#include <string>

#include "menus/AdvertPause.h"
#include "menus/InAd.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/ObjectCopier.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/InterstitialService.h"
#include "stage/CallAndShowInterstitial.h"
#include "stage/StoredKeys.h"
#include "story/ImlecKaydirici.h"
#include "truck/VDX_CarControllerV3.h"

namespace mudtruck {

namespace {

int32_t ActiveBuildIndex() {
    return platform::SceneManager::ActiveScene().buildIndex();
}

}  // namespace

void GameEngine::Visit(platform::FieldVisitor& v) {
    FIELDS(v, Handlegear, GearStartPos, GearEndPos, Trucks, ManuelStage, Stages, Menu, NextLevel,
           ResumeLevel, Options, FailedObj, PassedObj);
    FIELDS(v, MaxStage, Stage, LevelNo, prices, dmgpen, timepen, pricet, dmgt, timet, totalt,
           finTexts, FanTexture, reloadObj, TempTexture);
}

void GameEngine::Start() {
    platform::InterstitialService::Instance().LoadInterstitial();
    Stage = Stored::Get(keys::Stage);
    Stored::Set(keys::PlayedLastlevel, ActiveBuildIndex());
    // The ways out leave the time scale at the 0 an open menu set, so the stage puts it back
    // itself.
    platform::Time::SetTimeScale(1.0f);
    if (!ManuelStage) {
        for (size_t i = 0; i < Stages.size(); ++i) {
            // Only the object whose index equals Stage stays active; a stored index outside the
            // list hides them all.
            Show(Stages[i], int32_t(i) == Stage);
        }
    }
    BuildGearHint();
    platform::AudioListener::SetPause(Stored::Get(keys::Vlm) == 1);
}

// Copies the hint object, sets it to slide from GearStartPos to GearEndPos and gives the truck's
// controller a pointer to it. Without all three references there is no hint.
void GameEngine::BuildGearHint() {
    if (!Handlegear || !GearStartPos || !GearEndPos) {
        return;
    }
    platform::GameObject& hint = platform::ObjectCopier::Instantiate(
        *Handlegear, gameObject().scene(),
        {.position = glm::vec3(0.0f), .rotation = glm::quat(1, 0, 0, 0), .parent = nullptr});
    if (auto* slide = hint.GetComponent<ImlecKaydirici>()) {
        slide->StartPoint = GearStartPos;
        slide->TargetPoint = GearEndPos;
    }
    // The parent comes first, so the scale set next is relative to it.
    hint.transform().SetParent(GearEndPos->parent());
    hint.transform().SetLocalScale(kHintScale);
    hint.transform().SetPosition(GearStartPos->position());
    if (platform::GameObject* truck = gameObject().scene().FindWithTag("Player")) {
        if (auto* controller = truck->GetComponent<VDX_CarControllerV3>()) {
            controller->DikkatHandle = &hint;
        }
    }
    hint.SetActive(false);
}

void GameEngine::Update() {
    if (platform::Application::developerKeys() && platform::Input::GetKeyDown("n")) {
        FinishStage();
    }
    // The back key closes an advert covering the stage (the advert does that itself) before
    // it works the pause menu. The advert may have gone earlier in this frame.
    const bool covered = advertCovered_ || AdvertCovers();
    if (platform::Input::GetKeyDown("escape") && !covered) {
        MenuToggle();
    }
}

void GameEngine::LateUpdate() {
    // Kept for the next Update: an advert that the back key closes early in that frame still
    // counts as covering, so the same key press does not also open the menu.
    advertCovered_ = AdvertCovers();
}

// An AdvertPause counts as soon as it is found in the scene, an InAd only while its InAdOb is
// active.
bool GameEngine::AdvertCovers() const {
    const platform::Scene& scene = gameObject().scene();
    if (scene.FindObjectOfType<AdvertPause>() != nullptr) {
        return true;
    }
    const InAd* inHouse = scene.FindObjectOfType<InAd>();
    return inHouse != nullptr && inHouse->InAdOb && inHouse->InAdOb->activeSelf();
}

// Once cantclose is set this can open the menu but no longer close it.
void GameEngine::MenuToggle() {
    if (Shown(Menu)) {
        if (cantclose) {
            return;
        }
        Show(Menu, false);
        Show(Options, false);
        platform::Time::SetTimeScale(1.0f);
        return;
    }
    Show(Menu, true);
    platform::Time::SetTimeScale(0.0f);
    // The checkpoint button appears only when GameSaver has stored a position, for which PPX is
    // the mark.
    Show(reloadObj, Stored::Has(keys::PPX));
}

void GameEngine::LevelFailed() {
    if (!Shown(PassedObj)) {
        StartRoutine(failTimer(), "failTimer");
    }
}

platform::Routine GameEngine::failTimer() {
    co_await platform::WaitForSeconds{2.0f};
    // Set before MenuToggle, so that a menu the player already has open stays open instead of
    // being closed by the call.
    cantclose = true;
    Show(FailedObj, true);
    Show(ResumeLevel, false);
    MenuToggle();
}

// Does nothing once the failed screen is up, just as LevelFailed does nothing once the passed
// screen is.
void GameEngine::FinishStage() {
    if (Shown(FailedObj)) {
        return;
    }
    Show(ResumeLevel, false);
    Show(reloadObj, false);
    cantclose = true;
    MenuToggle();
    LevelNo = ActiveBuildIndex() - 1;
    // Stored progress never goes down: with MaxStage 10 and Stage 3, this pack's entry becomes 4
    // unless it is 4 or more already. After the last stage the next pack gets an entry of 0, and
    // an existing entry is kept.
    if (Stage + 1 < MaxStage) {
        if (Stored::Get(keys::Level, LevelNo) < Stage + 1) {
            Stored::Set(keys::Level, LevelNo, Stage + 1);
        }
    } else if (!Stored::Has(keys::Level, LevelNo + 1)) {
        Stored::Set(keys::Level, LevelNo + 1, 0);
    }
    StartRoutine(finwaitersingle(), "finwaitersingle");
}

platform::Routine GameEngine::finwaitersingle() {
    Show(PassedObj, true);
    if (auto* dispatcher = gameObject().GetComponent<CallAndShowInterstitial>()) {
        // The dispatcher's action starts as kRestart, so without this choice a later DoNext could
        // reload the stage.
        dispatcher->Choose(CallAndShowInterstitial::kNextStage);
    }
    // The passed screen starts the reward count once per finish.
    if (!rewardPaid_) {
        rewardPaid_ = true;
        StartRoutine(finwaiter(), "finwaiter");
    }
    co_await platform::WaitForSecondsRealtime{0.5f};
    Show(NextLevel, true);
}

platform::Routine GameEngine::finwaiter() {
    // The money is stored before the first wait, so leaving the screen early does not lose it; the
    // steps below only show the sums one after another.
    Stored::Set(keys::Money, Stored::Get(keys::Money) + Reward());
    co_await platform::WaitForSecondsRealtime{0.5f};
    if (pricet) {
        // The figure is added to the text already there, so a second run would show it twice:
        // "Coins" with a price of 500 becomes "+ 500 Coins".
        pricet->text = "+ " + std::to_string(Price()) + " " + pricet->text;
    }
    co_await platform::WaitForSecondsRealtime{0.1f};
    if (dmgt) {
        dmgt->text = "- " + std::to_string(dmgpen) + " " + dmgt->text;
    }
    co_await platform::WaitForSecondsRealtime{0.1f};
    if (timet) {
        timet->text = "- " + std::to_string(timepen) + " " + timet->text;
    }
    co_await platform::WaitForSecondsRealtime{0.1f};
    if (totalt) {
        totalt->text = totalt->text + " : " + std::to_string(Reward());
    }
    co_await platform::WaitForSecondsRealtime{0.1f};
}

// A pack whose prices list is too short pays nothing for the missing stages.
int32_t GameEngine::Price() const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    return Stage >= 0 && size_t(Stage) < prices.size() ? prices[size_t(Stage)] : 0;
}

int32_t GameEngine::Reward() const {
    // May be negative: a price of 500 with penalties of 200 and 400 gives -100, which lowers the
    // stored money.
    return Price() - dmgpen - timepen;
}

void GameEngine::MakeItDouble() {
    // The doubled reward is offered once per finish.
    if (doubled_) {
        return;
    }
    doubled_ = true;
    // Adds the same reward again on top of what finwaiter stored: 300 becomes 600 in all.
    Stored::Set(keys::Money, Stored::Get(keys::Money) + Reward());
}

void GameEngine::OptionsTogge() {
    Show(Options, !Shown(Options));
}

void GameEngine::Ads() {
    platform::InterstitialService& service = platform::InterstitialService::Instance();
    if (service.IsInterstitialReady()) {
        service.ShowInterstitial();
        // Requests the next advert straight away, so that a later call can find one ready.
        service.LoadInterstitial();
    }
}

void GameEngine::ReloadCheckpoint() {
    // Tells GameSaver, when the stage starts again, to restore the stored placement instead of
    // deleting it.
    Stored::Set(keys::CheckPoint, 1);
    if (auto* dispatcher = gameObject().GetComponent<CallAndShowInterstitial>()) {
        dispatcher->RequestReklam(CallAndShowInterstitial::kRestart);
    } else {
        Restart();
    }
}

// Writes no keys, so the stage and scene index stored earlier stay in force.
void GameEngine::Restart() {
    platform::SceneManager::LoadScene("Loading");
}

void GameEngine::LoadNextLevel() {
    if (Stage + 1 < MaxStage) {
        Stored::Set(keys::Stage, Stage + 1);
        Stored::Set(keys::LoadLevel, ActiveBuildIndex());
    } else {
        Stored::Set(keys::Stage, 0);
        // After the last stage of the last pack the road leads back to the menu.
        const int next = ActiveBuildIndex() + 1;
        // With 6 scenes in the build, index 4 leads on to 5, while index 5 gives 6, which does not
        // exist, and so the menu.
        const bool packFollows = next < platform::SceneManager::sceneCountInBuildSettings();
        Stored::Set(keys::LoadLevel, packFollows ? next : kMainMenuIndex);
    }
    platform::SceneManager::LoadScene("Loading");
}

void GameEngine::ReturnToMenu() {
    Stored::Set(keys::LoadLevel, 1);
    platform::SceneManager::LoadScene("Loading");
}

// An unset reference counts as hidden, and Show ignores it, so a scene may leave these objects
// out.
bool GameEngine::Shown(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeSelf();
}

void GameEngine::Show(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace mudtruck
