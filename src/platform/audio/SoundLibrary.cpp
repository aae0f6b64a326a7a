/*
 * Finds clips by name and hands out one shared clip per name. Find asks Knows first, then looks in
 * the cache, and only then has Make build the clip: from a registered maker, else from a sound
 * file, else from a settings asset. Makers and cache live in one static Library, which Reset
 * empties.
 */
#include "platform/audio/SoundLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "platform/scene/Resources.h"

namespace platform {
namespace {

struct Library {
    std::map<std::string, SoundLibrary::Maker, std::less<>> makers;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

Library& State() {
    static Library library;
    return library;
}

bool IsSoundFile(std::string_view name) {
    const auto dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    std::string ending(name.substr(dot));
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ending == ".ogg" || ending == ".wav";
}

// Sound files name a path inside the data folder; nothing may lead out of it.
bool InsideData(std::string_view name) {
    const std::filesystem::path path(name);
    if (path.is_absolute()) {
        // Joining an absolute path to the data folder would discard the folder.
        return false;
    }
    // Any ".." part is refused, even in "a/../b.ogg", which would stay inside.
    return std::none_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    // With the error code, a failed lookup gives false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

std::shared_ptr<AudioClip> Make(std::string_view name) {
    Library& library = State();
    if (auto maker = library.makers.find(name); maker != library.makers.end()) {
        return maker->second ? maker->second() : nullptr;
    }
    if (IsSoundFile(name)) {
        auto clip = std::make_shared<AudioClip>();
        // Only the path is set; decoding waits until the clip is used.
        clip->file = std::string(name);
        return clip;
    }
    return Resources::Load<AudioClip>(name);
}

}  // namespace

void SoundLibrary::Register(std::string name, Maker make) {
    Library& library = State();
    // Forgets the clip made under this name, so the next Find uses the new maker. Holders of the
    // old clip keep it.
    library.clips.erase(name);
    library.makers.insert_or_assign(std::move(name), std::move(make));
}

bool SoundLibrary::Knows(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    if (State().makers.contains(name)) {
        return true;
    }
    if (!InsideData(name)) {
        return false;
    }
    if (IsSoundFile(name)) {
        return FileExists(Resources::DataRoot() / name);
    }
    return FileExists(Resources::FileFor(name));
}

std::shared_ptr<AudioClip> SoundLibrary::Find(std::string_view name) {
    if (!Knows(name)) {
        return nullptr;
    }
    Library& library = State();
    if (auto found = library.clips.find(name); found != library.clips.end()) {
        return found->second;
    }
    std::shared_ptr<AudioClip> clip = Make(name);
    // A null result is stored too, so a maker that gives nothing is not asked again until it is
    // registered anew or the library is reset.
    library.clips.emplace(std::string(name), clip);
    return clip;
}

void SoundLibrary::Reset() {
    State() = Library{};
}

bool SoundRef::Assign(const std::string& name) {
    // The name is kept even when no clip is found.
    path_ = name;
    clip_ = SoundLibrary::Find(name);
    return clip_ != nullptr;
}

}  // namespace platform
