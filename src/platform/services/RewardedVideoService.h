#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ServiceEvent.h"

namespace platform {

// What an advert load asks for; test devices get test adverts.
struct AdRequest {
    std::vector<std::string> testDevices;
};

struct AdEventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// The rewarded-video advert service the game talks to. The engine holds one; until the game
// installs another, a service that never loads a video stands in.
//
// Events are raised on the main thread and never from inside a call to the service, so a
// handler may call the service again. Replace the service only while no component holds it.
class RewardedVideoService {
public:
    template <class Args>
    using Event = ServiceEvent<RewardedVideoService, Args>;

    Event<AdEventArgs> loaded;
    Event<AdFailedToLoadEventArgs> failedToLoad;
    Event<AdEventArgs> opened;
    Event<AdEventArgs> started;
    Event<AdEventArgs> closed;
    Event<Reward> rewarded;
    Event<AdEventArgs> leftApplication;

    virtual ~RewardedVideoService() = default;
    virtual void Start(const std::string& applicationId) = 0;
    // Answers with `loaded` or `failedToLoad`.
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Plays the loaded video: `opened`, `started`, then `closed` and `rewarded` once it has
    // been watched. Does nothing while no video is loaded.
    virtual void Show() = 0;

    static AdRequest BuildRequest(std::string testDevice);

    static RewardedVideoService& Instance();
    static void Install(std::unique_ptr<RewardedVideoService> service);
    // Back to the stand-in (tests).
    static void Reset();
};

}  // namespace platform
