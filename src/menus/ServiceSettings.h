#pragma once

#include <filesystem>
#include <string>

namespace mudtruck {

// The identifiers the advert services and store links need, from data/settings/services.json.
// A missing file or a value in the wrong form is logged (file and field) and left empty; an
// empty identifier starts its service unconfigured and an empty package opens no store page.
class ServiceSettings {
public:
    // Interstitial service: 9 hexadecimal characters.
    std::string applicationKey;
    // Rewarded-video service: publisher identifier, "~", ten digits.
    std::string applicationId;
    // Rewarded-video advert unit: publisher identifier, "/", ten digits.
    std::string rewardedAdUnit;
    // 32 hexadecimal characters.
    std::string testDevice;
    // Store package names: this game's and the other game the in-house advert shows.
    std::string gamePackage;
    std::string otherGamePackage;

    static ServiceSettings Load(const std::filesystem::path& file);
    // The game's file, read on first use.
    static const ServiceSettings& Current();
    static std::filesystem::path DefaultFile();
};

}  // namespace mudtruck
