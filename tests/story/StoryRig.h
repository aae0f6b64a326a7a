/*
 * Builds the scene the story tests share and gives them short ways to make a trigger, enter it and
 * read the dialogue box. The readers all go through box(), which looks up InfoText on every call,
 * so a fixture that overrides PackScene without that object cannot use them.
 */
#pragma once

#include <string>

#include "app/Backends.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "stage/StageRig.h"
#include "story/TextTrigger.h"
#include "story/typeWriter.h"

// A pack scene with the stage display (and so the dialogue box "InfoText") and a collider for
// the truck and one for a loose crate, far from each other and from the triggers made here.
class StoryRig : public StageRig {
protected:
    void SetUp() override {
        // Registered first, so that the component types named in the scene text are known by the
        // time a scene is built from it.
        mudtruck::RegisterComponents();
        StageRig::SetUp();
        Run(0.1);
    }
    std::string PackScene() const override {
        return R"({"objects": [
            {"template": "StageCanvas", "name": "Canvas"},
            {"name": "Truck", "tag": "Player", "transform": {"position": [100, 0, 0]},
             "components": [{"type": "BoxCollider"}]},
            {"name": "Crate", "transform": {"position": [-100, 0, 0]},
             "components": [{"type": "BoxCollider"}]}]})";
    }

    mudtruck::typeWriter& box() {
        return *scene().Find("InfoText")->GetComponent<mudtruck::typeWriter>();
    }
    platform::Collider& Collider(const std::string& name) {
        return *scene().Find(name)->GetComponent<platform::BoxCollider>();
    }
    // The line is also part of the object's name, so two triggers with the same line cannot be
    // told apart by Find.
    mudtruck::TextTrigger& MakeTrigger(const std::string& line, bool kesto, bool tovi) {
        platform::GameObject& zone = scene().CreateObject("Line " + line);
        zone.AddComponent<platform::BoxCollider>().isTrigger = true;
        auto& trigger = zone.AddComponent<mudtruck::TextTrigger>();
        trigger.s = line;
        trigger.Kesto = kesto;
        trigger.Tovi = tovi;
        return trigger;
    }
    // Calls the handler directly, so no physics step is needed and positions do not matter. The
    // named object must exist and have a BoxCollider.
    void Enter(mudtruck::TextTrigger& trigger, const std::string& collider = "Truck") {
        trigger.OnTriggerEnter(Collider(collider));
    }

    // Reads the portrait object's own active flag, which does not take hidden parents into
    // account.
    bool Shown() { return box().avatar->gameObject().activeSelf(); }
    const std::string& ShownText() { return box().messagetext->text; }
    const std::string& Portrait() { return box().avatar->sprite; }
};
