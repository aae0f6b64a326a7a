/*
 * Finds settings assets by resource path, reads them from JSON and shares one instance of each.
 * Load goes through LoadShared, which answers from the cache or else makes a default asset and
 * fills it with a JsonFieldReader. Refused paths and unreadable files also end up in the cache, as
 * default assets, so the caller gets an asset in each case. The data root and the cache sit in one
 * process-wide Store without a lock, so calls must not overlap between threads.
 */
#include "platform/scene/Resources.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/scene/JsonFieldReader.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/JsonText.h"

namespace platform {
namespace {

// std::less<> lets the map be searched with a string_view without building a string first.
struct Store {
    std::filesystem::path root = MUDTRUCK_DATA_DIR;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
};

// Built on first use, so it is ready even for calls made while other statics are being set up.
Store& State() {
    static Store store;
    return store;
}

bool ReadAsset(const std::filesystem::path& file, Asset& asset, std::string& problem) {
    const std::optional<nlohmann::json> doc =
        JsonText::ReadFile(file, DataFile::kAssetLimit, problem);
    if (!doc) {
        return false;
    }
    if (!doc->is_object()) {
        problem = "not a JSON object";
        return false;
    }
    std::vector<PendingRef> refs;
    JsonFieldReader reader(*doc, "asset", refs);
    asset.Visit(reader);
    if (!reader.Done()) {
        problem = reader.error();
        return false;
    }
    // Handles are collected only to be refused, as an asset has no scene to resolve them in. A
    // null handle is not queued and passes.
    if (!refs.empty()) {
        problem = "assets cannot refer to scene objects";
        return false;
    }
    return true;
}

}  // namespace

bool AssetRefBase::Exists(const std::string& path) const {
    // With an error code, a failing file system query gives false instead of an exception.
    std::error_code error;
    return std::filesystem::is_regular_file(Resources::FileFor(path), error);
}

// Does not touch the cache: assets loaded from the old root stay until UnloadAll.
void Resources::SetDataRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

const std::filesystem::path& Resources::DataRoot() {
    return State().root;
}

// Joins without checking: "cars/mud" becomes resources/cars/mud.json under the root. Text from
// data files should pass ReferenceProblem first.
std::filesystem::path Resources::FileFor(std::string_view resourcePath) {
    return State().root / "resources" / (std::string(resourcePath) + ".json");
}

// The cache key is the path alone and Load casts statically, so a given path must be requested
// with the same T each time.
std::shared_ptr<Asset> Resources::LoadShared(std::string_view resourcePath,
                                             std::shared_ptr<Asset> (*make)()) {
    Store& store = State();
    if (auto found = store.assets.find(resourcePath); found != store.assets.end()) {
        return found->second;
    }
    const std::filesystem::path file = FileFor(resourcePath);
    std::shared_ptr<Asset> asset = make();
    std::string problem = ReferenceProblem(resourcePath);
    if (!problem.empty()) {
        Log::Error("resource '" + std::string(resourcePath) + "': " + problem +
                   "; using default settings");
    } else if (!ReadAsset(file, *asset, problem)) {
        Log::Error(file.string() + ": " + problem + "; using default settings");
        // The failed read may have filled some of the fields; a new instance brings all defaults
        // back.
        asset = make();
    }
    // Failures are cached too, which is why a bad file is read and logged just once.
    store.assets.emplace(std::string(resourcePath), asset);
    return asset;
}

std::string Resources::ReferenceProblem(std::string_view reference) {
    if (reference.empty()) {
        return "an empty name";
    }
    if (reference.size() > kMaxReferenceLength) {
        return "longer than " + std::to_string(kMaxReferenceLength) + " characters";
    }
    if (reference.find('\\') != std::string_view::npos ||
        reference.find('\0') != std::string_view::npos) {
        return "holds a backslash or NUL";
    }
    if (reference.front() == '/') {
        return "an absolute path; references stay inside the data folder";
    }
    // Compares whole pieces between slashes: "a/../b" is refused at its second piece, while "a..b"
    // passes. Without a further slash, end is the text's size, so the last piece is checked before
    // the loop stops.
    for (std::size_t start = 0; start <= reference.size();) {
        const std::size_t end = std::min(reference.find('/', start), reference.size());
        if (reference.substr(start, end - start) == "..") {
            return "climbs out with '..'; references stay inside the data folder";
        }
        start = end + 1;
    }
    return {};
}

// Drops only the cache's share. An asset still held by an AssetRef lives on, and the next Load of
// its path makes a new instance.
void Resources::UnloadAll() {
    State().assets.clear();
}

}  // namespace platform
