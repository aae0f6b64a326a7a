#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/scene/AssetRef.h"

namespace platform {

// Audio clips by name, so scene and template files can name the sounds they play.
//
// A name is looked up in this order:
// 1. a clip made in code and registered here ("WinchMotor");
// 2. a sound file under the data folder, named by its path ("sounds/click.ogg", ".wav" or
//    ".ogg", decoded the first time it plays);
// 3. a clip asset, data/resources/<name>.json with its `file` (see AudioClip).
// A clip is made or read once and shared by every field that names it.
//
// Registration happens at start-up, before scenes load; everything runs on the main thread.
class SoundLibrary {
public:
    using Maker = std::function<std::shared_ptr<AudioClip>()>;

    // Makes the clip on first use. A second registration under a name replaces the first.
    static void Register(std::string name, Maker make);
    // Whether Find would give a clip: registered, an existing sound file, or a clip asset.
    static bool Knows(std::string_view name);
    // The shared clip of that name; nullptr for a name it does not know.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    // Forgets every registration and every clip made (tests).
    static void Reset();
};

// A field naming a clip, written in files as its name (see SoundLibrary). A name the
// library does not know is a mistake in the file, reported by the loader.
class SoundRef final : public AssetRefBase {
public:
    SoundRef() = default;
    explicit SoundRef(std::shared_ptr<AudioClip> clip) : clip_(std::move(clip)) {}

    bool Assign(const std::string& name) override;
    bool Exists(const std::string& name) const override { return SoundLibrary::Knows(name); }

    AudioClip* get() const { return clip_.get(); }
    const std::shared_ptr<AudioClip>& shared() const { return clip_; }
    explicit operator bool() const { return clip_ != nullptr; }

private:
    std::shared_ptr<AudioClip> clip_;
};

}  // namespace platform
