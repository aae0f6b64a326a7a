#pragma once

#include <memory>
#include <vector>

#include "platform/engine/AudioBackend.h"

namespace platform {

// Plays the scene's audio sources through OpenAL Soft, heard from the scene's AudioListener
// (the origin facing +z when there is none).
class OpenAlAudioBackend final : public AudioBackend {
public:
    // The default output device. Without one, one line is logged and the back-end stays
    // silent; the sources keep their own state as always.
    static std::unique_ptr<OpenAlAudioBackend> OpenDefault();
    // Mixes into memory instead of a device (stereo floats at `frequency`), so the mix can be
    // checked. nullptr when OpenAL Soft lacks its loopback device.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int frequency);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    bool hasDevice() const;
    void Update(Scene& scene) override;
    // Loopback only: the next `frames` frames of the mix, left and right interleaved.
    std::vector<float> Render(int frames);

private:
    struct State;
    explicit OpenAlAudioBackend(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace platform
