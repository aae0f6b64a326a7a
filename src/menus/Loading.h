#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace mudtruck {

// The loading scene "Loading": loads the build index stored under "LoadLevel" in the
// background and fills `LoadBar` with the progress. A load that cannot happen (no scene at
// that index) falls back to the main menu, so the player is never stranded here.
class Loading : public platform::Component {
    MUD_COMPONENT(Loading)
public:
    static constexpr int kMainMenuIndex = 1;

    void Visit(platform::FieldVisitor& v) override;
    void Start() override;

    platform::Ref<platform::Image> LoadBar;

private:
    int Target() const;
    platform::Routine LoadNewScene();
};

}  // namespace mudtruck
