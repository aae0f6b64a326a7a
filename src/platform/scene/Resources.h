#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Asset.h"
#include "platform/scene/AssetRef.h"

namespace platform {

// Game data on disk (scenes, templates, settings assets) and the shared settings assets.
class Resources {
public:
    static void SetDataRoot(std::filesystem::path root);
    static const std::filesystem::path& DataRoot();
    // data/resources/<path>.json
    static std::filesystem::path FileFor(std::string_view resourcePath);

    // Longest reference taken from a data file.
    static constexpr std::size_t kMaxReferenceLength = 512;
    // Why a reference written in a data file (a template name, resource path, scene, picture
    // or sound file, all relative to a folder of data/) cannot be used: empty, absolute,
    // climbing out with "..", holding a backslash or NUL, or longer than kMaxReferenceLength.
    // Empty when it is fine.
    static std::string ReferenceProblem(std::string_view reference);

    // Loads the asset once and shares it. A missing or malformed file (see DataFile's
    // kAssetLimit), or a path that ReferenceProblem refuses, is logged once and gives an asset
    // with default values.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view resourcePath) {
        static_assert(std::is_base_of_v<Asset, T>);
        return std::static_pointer_cast<T>(
            LoadShared(resourcePath, [] { return std::shared_ptr<Asset>(std::make_shared<T>()); }));
    }
    static void UnloadAll();

private:
    static std::shared_ptr<Asset> LoadShared(std::string_view resourcePath,
                                             std::shared_ptr<Asset> (*make)());
};

// A field holding a shared settings asset, written in files as its resource path.
template <class T>
class AssetRef : public AssetRefBase {
public:
    bool Assign(const std::string& path) override {
        path_ = path;
        asset_ = Resources::Load<T>(path);
        return asset_ != nullptr;
    }
    T* get() const { return asset_.get(); }
    T* operator->() const { return asset_.get(); }
    explicit operator bool() const { return asset_ != nullptr; }

private:
    std::shared_ptr<T> asset_;
};

}  // namespace platform
