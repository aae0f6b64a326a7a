/*
 * Test doubles for the two advert services that record what they are asked and show nothing. The
 * interstitial one keeps an ordered list of call names, while its readiness is a flag the test
 * sets. The video one keeps its load requests and counts its shows, and no event follows from a
 * call by itself.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/InterstitialService.h"
#include "platform/services/RewardedVideoService.h"

// An interstitial service that writes down what the game asks of it, in order.
class RecordingInterstitials final : public platform::InterstitialService {
public:
    // Neither a load nor a show changes it, so it holds until the test sets it again.
    bool ready = false;
    std::string applicationKey;
    std::vector<AdKind> kinds;
    std::vector<std::string> calls;

    void Start(const std::string& key, const std::vector<AdKind>& adKinds) override {
        applicationKey = key;
        kinds = adKinds;
        calls.push_back("Start");
    }
    void LoadInterstitial() override { calls.push_back("Load"); }
    bool IsInterstitialReady() override { return ready; }
    void ShowInterstitial() override { calls.push_back("Show"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
};

// A rewarded-video service that writes down the game's calls; the test raises its events.
class RecordingRewardedVideos final : public platform::RewardedVideoService {
public:
    struct Load {
        platform::AdRequest request;
        std::string adUnitId;
    };

    std::string applicationId;
    std::vector<Load> loads;
    int shows = 0;

    void Start(const std::string& id) override { applicationId = id; }
    void LoadAd(const platform::AdRequest& request, const std::string& adUnitId) override {
        loads.push_back({request, adUnitId});
    }
    // Stays false even after a load; Show counts regardless.
    bool IsLoaded() const override { return false; }
    void Show() override { ++shows; }

    void Fail(const std::string& message) { failedToLoad.Raise(*this, {message}); }
};
