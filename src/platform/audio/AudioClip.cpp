/*
 * Turns sound files, or samples handed over by code, into interleaved floats. The getters go
 * through Load, which reads the file on first use and picks the decoder by the file's ending; the
 * decoders fill a Decoded, whose contents move into the clip only on success. A clip from Create
 * counts as loaded from the start, so its name is not opened as a path.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <stb_vorbis.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/scene/Resources.h"

namespace platform {
namespace {

uint64_t NextSerial() {
    // Counting starts at 1, so no clip has serial 0.
    static uint64_t serial = 0;
    return ++serial;
}

bool EndsWith(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) {
        // The comparison below runs backwards over `ending.size()` characters of `text`, so `text`
        // must be at least that long.
        return false;
    }
    return std::equal(ending.rbegin(), ending.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

struct Decoded {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 44100;
};

bool DecodeOgg(const std::string& path, Decoded& out, std::string& problem) {
    short* data = nullptr;
    const int frames =
        stb_vorbis_decode_filename(path.c_str(), &out.channels, &out.frequency, &data);
    if (frames < 0 || data == nullptr) {
        problem = "not a readable Ogg Vorbis file";
        return false;
    }
    out.samples.resize(size_t(frames) * size_t(out.channels));
    for (size_t i = 0; i < out.samples.size(); ++i) {
        // Dividing by 32768 maps -32768 to exactly -1.0, and 32767 to just under 1.0.
        out.samples[i] = float(data[i]) / 32768.0f;
    }
    // stb_vorbis allocates the samples with malloc and leaves freeing them to the caller.
    std::free(data);
    return true;
}

bool DecodeWav(const std::string& path, Decoded& out, std::string& problem) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &data, &bytes) == nullptr) {
        problem = SDL_GetError();
        return false;
    }
    SDL_AudioCVT convert{};
    SDL_BuildAudioCVT(&convert, format.format, format.channels, int(format.freq), AUDIO_F32SYS,
                      format.channels, int(format.freq));
    // SDL converts in place, so the buffer needs room for the larger result. 1000 bytes of 16-bit
    // sound have a len_mult of 2: the buffer takes 2000 bytes and ends up holding 500 floats.
    // Channels and frequency stay as they are in the file.
    std::vector<Uint8> buffer(size_t(bytes) * size_t(std::max(convert.len_mult, 1)));
    std::copy(data, data + bytes, buffer.begin());
    SDL_FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = int(bytes);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) != 0) {
        problem = SDL_GetError();
        return false;
    }
    const size_t count =
        size_t(convert.needed != 0 ? convert.len_cvt : convert.len) / sizeof(float);
    const auto* samples = reinterpret_cast<const float*>(buffer.data());
    out.samples.assign(samples, samples + count);
    out.channels = format.channels;
    out.frequency = int(format.freq);
    return true;
}

}  // namespace

AudioClip::AudioClip() : serial_(NextSerial()) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency) {
    auto clip = std::make_shared<AudioClip>();
    clip->file = std::move(name);
    clip->samples_ = std::move(samples);
    clip->channels_ = std::max(channels, 1);
    clip->frequency_ = std::max(frequency, 1);
    clip->loaded_ = true;
    return clip;
}

int AudioClip::channels() const {
    Load();
    return channels_;
}

int AudioClip::frequency() const {
    Load();
    return frequency_;
}

size_t AudioClip::frames() const {
    Load();
    // `channels_` is kept at 1 or more for this division: 88200 stereo samples make 44100 frames.
    return samples_.size() / size_t(channels_);
}

float AudioClip::length() const {
    return float(frames()) / float(frequency());
}

const std::vector<float>& AudioClip::samples() const {
    Load();
    return samples_;
}

void AudioClip::Load() const {
    if (loaded_) {
        return;
    }
    // Set before the attempt, so a file that fails is neither retried nor logged again. The
    // defaults then remain: no samples, one channel, 44100 Hz, and so a length of 0.
    loaded_ = true;
    if (std::string problem = Resources::ReferenceProblem(file); !problem.empty()) {
        Log::Error("sound '" + file + "': " + problem + "; the clip stays silent");
        return;
    }
    const std::string path = (Resources::DataRoot() / file).string();
    Decoded decoded;
    std::string problem = "only .wav and .ogg files are read";
    const bool ok = EndsWith(file, ".ogg")   ? DecodeOgg(path, decoded, problem)
                    : EndsWith(file, ".wav") ? DecodeWav(path, decoded, problem)
                                             : false;
    if (!ok) {
        Log::Error("sound " + path + ": " + problem + "; the clip stays silent");
        return;
    }
    samples_ = std::move(decoded.samples);
    channels_ = std::max(decoded.channels, 1);
    frequency_ = std::max(decoded.frequency, 1);
}

}  // namespace platform
