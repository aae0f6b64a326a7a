#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Asset.h"
#include "platform/scene/Fields.h"

namespace platform {

// Sound samples: from a WAV or Ogg Vorbis file (as a settings asset,
// data/resources/Sounds/<name>.json names the `file` under the data folder) or made in code.
// A file is decoded the first time the clip is used; one that cannot be read is logged once
// and gives a silent clip of no length.
class AudioClip final : public Asset {
public:
    std::string file;

    AudioClip();
    void Visit(FieldVisitor& v) override { FIELDS(v, file); }

    // Interleaved samples in -1..1, `channels` per frame.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                             int channels, int frequency);

    const std::string& name() const { return file; }
    int channels() const;
    int frequency() const;
    size_t frames() const;
    // Seconds at pitch 1.
    float length() const;
    const std::vector<float>& samples() const;
    // Different for every clip made, for back-end caches.
    uint64_t serial() const { return serial_; }

private:
    void Load() const;

    mutable bool loaded_ = false;
    mutable std::vector<float> samples_;
    mutable int channels_ = 1;
    mutable int frequency_ = 44100;
    uint64_t serial_;
};

}  // namespace platform
