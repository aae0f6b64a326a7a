/*
 * Mirrors the game's audio sources into OpenAL players once per Update. Each active AudioSource
 * has a Voice, keyed by object id, with one player for its clip and one for each running one-shot.
 * Sync compares the source's counters with those last seen by the voice, starts what is new, and
 * pauses or stops the rest to match; voices whose source was not met in the pass are dropped.
 * Samples are uploaded once per clip and shared between players. The same State serves a real
 * device and a loopback device, whose mix Render fetches.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// The game's axes are left-handed, OpenAL's right-handed: mirror z.
void ToAl(glm::vec3 v, ALfloat out[3]) {
    // Facing +z in the game, (0, 0, 1), becomes (0, 0, -1), the way an OpenAL listener faces by
    // default.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

bool Positional(const AudioSource& source) {
    return source.spatialBlend >= 0.5f;
}

int16_t ToPcm16(float sample) {
    // Clamping comes first because a larger value would not fit 16 bits. Scaled by 32767, 1.0
    // becomes 32767 and 0.5 becomes 16383, the fraction being cut off.
    return int16_t(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
}

// Mono or stereo 16-bit samples; more channels are mixed down to mono.
std::vector<int16_t> ToPcm16(const AudioClip& clip, int& channels) {
    const std::vector<float>& samples = clip.samples();
    const int from = clip.channels();
    std::vector<int16_t> pcm;
    if (from <= 2) {
        channels = from;
        pcm.reserve(samples.size());
        for (float sample : samples) {
            pcm.push_back(ToPcm16(sample));
        }
        return pcm;
    }
    channels = 1;
    for (size_t frame = 0; frame < clip.frames(); ++frame) {
        float sum = 0.0f;
        for (int c = 0; c < from; ++c) {
            sum += samples[frame * size_t(from) + size_t(c)];
        }
        // The average, not the sum, keeps the mix in range: 0.4, 0.2, 0.2 and 0.0 give 0.2.
        pcm.push_back(ToPcm16(sum / float(from)));
    }
    return pcm;
}

}  // namespace

struct OpenAlAudioBackend::State {
    struct Shot {
        uint64_t serial;
        ALuint player;
    };
    // What OpenAL holds for one AudioSource. `playCount` and `lastOneShot` record how far the
    // voice has followed its source; both start at 0, so a new voice picks up a clip that is
    // already playing.
    struct Voice {
        ALuint source = 0;
        uint64_t playCount = 0;
        uint64_t lastOneShot = 0;
        std::vector<Shot> shots;
        bool seen = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::unordered_map<ObjectId, Voice> voices;
    // Keyed by clip serial rather than by address, since a later clip could get the address of a
    // freed one. Entries stay until the State is destroyed.
    std::unordered_map<uint64_t, ALuint> buffers;

    // The order matters: players go before the buffers they use, since OpenAL refuses to delete a
    // buffer still attached to a source, and the context goes before its device. The null checks
    // let a half-opened State be destroyed too.
    ~State() {
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (auto& [id, voice] : voices) {
                Silence(voice);
            }
            for (auto& [serial, buffer] : buffers) {
                alDeleteBuffers(1, &buffer);
            }
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) {
            alcCloseDevice(device);
        }
    }

    void Update(Scene& scene) {
        // AL calls act on the current context, and another back-end may have made its own current
        // since the last pass.
        alcMakeContextCurrent(context);
        UpdateListener(scene);
        // Clear the marks, let Sync set them, then drop the voices left unmarked. A disabled
        // source is not synced, so it loses its voice and players in the same pass.
        for (auto& [id, voice] : voices) {
            voice.seen = false;
        }
        for (AudioSource* source : scene.FindObjectsOfType<AudioSource>()) {
            if (source->isActiveAndEnabled()) {
                Sync(*source);
            }
        }
        DropUnseen();
    }

    void UpdateListener(Scene& scene) {
        glm::vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
        for (AudioListener* listener : scene.FindObjectsOfType<AudioListener>()) {
            if (listener->isActiveAndEnabled()) {
                const Transform& t = listener->transform();
                position = t.position();
                forward = t.forward();
                up = t.up();
                // With several active listeners, the first one found is used.
                break;
            }
        }
        // AL_ORIENTATION takes six floats, the facing direction followed by the up direction.
        ALfloat at[6];
        ToAl(forward, at);
        ToAl(up, at + 3);
        ALfloat where[3];
        ToAl(position, where);
        alListenerfv(AL_POSITION, where);
        alListenerfv(AL_ORIENTATION, at);
        alListenerf(AL_GAIN, AudioListener::volume());
    }

    void Sync(const AudioSource& source) {
        Voice& voice = voices[source.id()];
        voice.seen = true;
        if (voice.source == 0 && !Generate(voice.source)) {
            // No player could be had. The voice's play count is left alone, so the next Update
            // tries again and the start is not lost.
            return;
        }
        Place(voice.source, source, source.mute ? 0.0f : source.volume);
        alSourcei(voice.source, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
        ALint state = AL_INITIAL;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        // A changed count means Play was called since the last pass, even if the source was
        // already playing, so the clip is started afresh.
        if (source.playCount() != voice.playCount) {
            voice.playCount = source.playCount();
            if (source.isPlaying() && source.clip() != nullptr) {
                // OpenAL does not accept a new buffer on a playing or paused source.
                alSourceStop(voice.source);
                alSourcei(voice.source, AL_BUFFER, ALint(BufferFor(*source.clip())));
                // Starts where the game clock is: a voice that got its player 1.5 s late begins
                // 1.5 s into the clip.
                alSourcef(voice.source, AL_SEC_OFFSET, source.time());
                alSourcePlay(voice.source);
                // Updated by hand so that the check below can pause a clip started in this same
                // pass.
                state = AL_PLAYING;
            }
        }
        // OpenAL has no pitch of 0, so a source whose pitch is 0 or less is paused instead.
        const bool held = AudioListener::pause() || source.pitch <= 0.0f;
        // The source's own clock decides when the clip is over; a player still sounding is cut off
        // here.
        if (!source.isPlaying()) {
            if (state == AL_PLAYING || state == AL_PAUSED) {
                alSourceStop(voice.source);
            }
        } else if (held && state == AL_PLAYING) {
            alSourcePause(voice.source);
        } else if (!held && state == AL_PAUSED) {
            alSourcePlay(voice.source);
        }
        // Ending comes first, so that the players it frees can serve the new one-shots.
        EndOneShots(source, voice);
        StartOneShots(source, voice);
    }

    void StartOneShots(const AudioSource& source, Voice& voice) {
        for (const AudioSource::OneShot& shot : source.oneShots()) {
            // Serials rise along the list, so one number is enough to tell what is new: with 4 as
            // the last one seen, a list of 3, 4, 5 starts only 5.
            if (shot.serial <= voice.lastOneShot) {
                continue;
            }
            // Noted before a player is asked for, so a one-shot that gets none is skipped for good
            // rather than heard late.
            voice.lastOneShot = shot.serial;
            ALuint player = 0;
            if (!Generate(player)) {
                return;
            }
            Place(player, source, source.mute ? 0.0f : source.volume * shot.volumeScale);
            alSourcei(player, AL_BUFFER, ALint(BufferFor(*shot.clip)));
            alSourcePlay(player);
            voice.shots.push_back({shot.serial, player});
        }
    }

    // One-shots end by themselves, or with their source's list (Stop, game time); they
    // pause with everything else.
    void EndOneShots(const AudioSource& source, Voice& voice) {
        const auto& listed = source.oneShots();
        std::erase_if(voice.shots, [&listed](const Shot& shot) {
            ALint state = AL_STOPPED;
            alGetSourcei(shot.player, AL_SOURCE_STATE, &state);
            const bool kept = std::any_of(listed.begin(), listed.end(),
                                          [&](const auto& s) { return s.serial == shot.serial; });
            if (state == AL_STOPPED || !kept) {
                // Deleted inside the test because the player's name is lost once the entry is
                // erased.
                alDeleteSources(1, &shot.player);
                return true;
            }
            if (AudioListener::pause() && state == AL_PLAYING) {
                alSourcePause(shot.player);
            } else if (!AudioListener::pause() && state == AL_PAUSED) {
                alSourcePlay(shot.player);
            }
            return false;
        });
    }

    // Loudness, pitch and where the sound comes from.
    void Place(ALuint player, const AudioSource& source, float gain) {
        alSourcef(player, AL_GAIN, std::max(gain, 0.0f));
        // AL_PITCH must be above zero; sources at pitch 0 or less get this floor.
        alSourcef(player, AL_PITCH, std::max(source.pitch, 0.01f));
        ALfloat where[3] = {0.0f, 0.0f, 0.0f};
        if (Positional(source)) {
            ToAl(source.transform().position(), where);
        }
        const float reference = std::max(source.minDistance, 0.001f);
        // A plain sound sits at the listener's own position, relative to it, with no rolloff, so
        // neither distance nor facing changes it.
        alSourcei(player, AL_SOURCE_RELATIVE, Positional(source) ? AL_FALSE : AL_TRUE);
        alSourcefv(player, AL_POSITION, where);
        alSourcef(player, AL_REFERENCE_DISTANCE, reference);
        // Keeps the range from turning inside out when `maxDistance` is below `minDistance`.
        alSourcef(player, AL_MAX_DISTANCE, std::max(source.maxDistance, reference));
        // With rolloff 1 the clamped inverse model gives reference / distance: a `minDistance` of
        // 2 heard from 8 away plays at 0.25.
        alSourcef(player, AL_ROLLOFF_FACTOR, Positional(source) ? 1.0f : 0.0f);
    }

    // Leaves the deleted name in `voice.source`, so the voice must be discarded afterwards, as
    // both callers do.
    void Silence(Voice& voice) {
        alDeleteSources(1, &voice.source);
        for (const Shot& shot : voice.shots) {
            alDeleteSources(1, &shot.player);
        }
        voice.shots.clear();
    }

    bool Generate(ALuint& player) {
        // OpenAL keeps an error until it is read; clearing it here makes the check below speak for
        // alGenSources alone.
        alGetError();
        alGenSources(1, &player);
        if (alGetError() != AL_NO_ERROR) {
            // 0 is the mark by which Sync knows that a voice still needs a player.
            player = 0;
            return false;
        }
        return true;
    }

    // Converts and uploads on the first request for a clip; later requests, from any source, get
    // the same buffer.
    ALuint BufferFor(const AudioClip& clip) {
        auto found = buffers.find(clip.serial());
        if (found != buffers.end()) {
            return found->second;
        }
        int channels = 1;
        const std::vector<int16_t> pcm = ToPcm16(clip, channels);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     ALsizei(pcm.size() * sizeof(int16_t)), clip.frequency());
        buffers.emplace(clip.serial(), buffer);
        return buffer;
    }

    void DropUnseen() {
        for (auto it = voices.begin(); it != voices.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            Silence(it->second);
            // erase returns the next entry, so the loop must not advance again.
            it = voices.erase(it);
        }
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDefault() {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    if (state->device != nullptr) {
        state->context = alcCreateContext(state->device, nullptr);
    }
    if (state->context == nullptr) {
        Log::Error("audio: no sound device could be opened; the game plays without sound");
    } else {
        alcMakeContextCurrent(state->context);
        // This model is what makes loudness fade as minDistance / distance, held constant inside
        // `minDistance` and beyond `maxDistance`.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
    // Returned even without a context; hasDevice then reports false and Update does nothing.
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(state)));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int frequency) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        return nullptr;
    }
    // The loopback calls belong to an extension, so their addresses are looked up at run time.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto state = std::make_unique<State>();
    state->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    state->device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (state->device == nullptr || state->renderSamples == nullptr) {
        // Leaving early destroys `state`, which closes the device if it was opened.
        return nullptr;
    }
    // Name and value pairs closed by a 0. Stereo float matches the two floats per frame that
    // Render allocates; HRTF is off, so no head filtering colours the mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    state->context = alcCreateContext(state->device, attributes);
    if (state->context == nullptr) {
        return nullptr;
    }
    alcMakeContextCurrent(state->context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(state)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because State is a complete type only in this file, and unique_ptr needs that to
// delete it.
OpenAlAudioBackend::~OpenAlAudioBackend() = default;

bool OpenAlAudioBackend::hasDevice() const {
    return state_->context != nullptr;
}

void OpenAlAudioBackend::Update(Scene& scene) {
    if (hasDevice()) {
        state_->Update(scene);
    }
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
    // Starts as silence, two floats per frame, and is returned that way when there is no loopback
    // device; a negative count gives an empty mix.
    std::vector<float> mix(size_t(std::max(frames, 0)) * 2, 0.0f);
    if (state_->renderSamples != nullptr && state_->context != nullptr && frames > 0) {
        alcMakeContextCurrent(state_->context);
        state_->renderSamples(state_->device, mix.data(), frames);
    }
    return mix;
}

}  // namespace platform
