#include "platform/scene/Resources.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/scene/JsonFieldReader.h"

namespace platform {
namespace {

struct Store {
    std::filesystem::path root = MUDTRUCK_DATA_DIR;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> assets;
};

Store& State() {
    static Store store;
    return store;
}

bool ReadAsset(const std::filesystem::path& file, Asset& asset, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = "cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    std::vector<PendingRef> refs;
    JsonFieldReader reader(doc, "asset", refs);
    asset.Visit(reader);
    if (!reader.Done()) {
        problem = reader.error();
        return false;
    }
    if (!refs.empty()) {
        problem = "assets cannot refer to scene objects";
        return false;
    }
    return true;
}

}  // namespace

bool AssetRefBase::Exists(const std::string& path) const {
    std::error_code error;
    return std::filesystem::exists(Resources::FileFor(path), error);
}

void Resources::SetDataRoot(std::filesystem::path root) {
    State().root = std::move(root);
}

const std::filesystem::path& Resources::DataRoot() {
    return State().root;
}

std::filesystem::path Resources::FileFor(std::string_view resourcePath) {
    return State().root / "resources" / (std::string(resourcePath) + ".json");
}

std::shared_ptr<Asset> Resources::LoadShared(std::string_view resourcePath,
                                             std::shared_ptr<Asset> (*make)()) {
    Store& store = State();
    if (auto found = store.assets.find(resourcePath); found != store.assets.end()) {
        return found->second;
    }
    const std::filesystem::path file = FileFor(resourcePath);
    std::shared_ptr<Asset> asset = make();
    std::string problem;
    if (!ReadAsset(file, *asset, problem)) {
        Log::Error(file.string() + ": " + problem + "; using default settings");
        asset = make();
    }
    store.assets.emplace(std::string(resourcePath), asset);
    return asset;
}

void Resources::UnloadAll() {
    State().assets.clear();
}

}  // namespace platform
