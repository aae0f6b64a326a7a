#pragma once

#include <memory>
#include <string>

namespace platform {

class Asset;

// A field naming a settings asset by resource path; the loader fills in the shared asset.
class AssetRefBase {
public:
    virtual ~AssetRefBase() = default;
    const std::string& path() const { return path_; }
    // Loads (once, shared) the asset at `path`; false when it could not be loaded.
    virtual bool Assign(const std::string& path) = 0;
    // Whether `path` names something Assign can load; by default a settings asset file.
    virtual bool Exists(const std::string& path) const;

protected:
    std::string path_;
};

}  // namespace platform
