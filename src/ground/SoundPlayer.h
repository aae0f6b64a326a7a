#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/scene/Fields.h"

namespace mudtruck {

// The impact sounds of the object named "Audier": the message "PlaySound" with 2 plays a
// random clip of `Woods` (the truck hit something wooden), any other value one of `Stones`.
// At start it rides along with the player's truck and gives itself a plain (not positional)
// audio source; clips play as one-shots over whatever is still sounding.
class SoundPlayer : public platform::Component {
    MUD_COMPONENT(SoundPlayer)
public:
    static constexpr int kWood = 2;
    static constexpr int kStone = 1;

    std::vector<platform::SoundRef> Woods;
    std::vector<platform::SoundRef> Stones;

    void Visit(platform::FieldVisitor& v) override { FIELDS(v, Woods, Stones); }
    void Awake() override;
    void Start() override;

    void PlaySound(int x);

private:
    platform::Ref<platform::AudioSource> source_;
    bool saidNoWoods_ = false;
    bool saidNoStones_ = false;
};

}  // namespace mudtruck
