#pragma once

namespace platform {

class Scene;

// Mixes the scene's audio sources for the listener once per frame.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Update(Scene& scene) = 0;
};

// No sound device: sources keep their state but nothing is heard.
class NullAudioBackend final : public AudioBackend {
public:
    void Update(Scene&) override {}
};

}  // namespace platform
