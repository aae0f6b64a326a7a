#pragma once

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/services/AppServices.h"

namespace mudtruck {

// The game's own app-services library: its dependency check answers on a worker thread of
// its own with the status it was told to give (available unless a test says otherwise).
// The workers are joined when the library goes.
class LocalAppServices final : public platform::AppServices {
public:
    ~LocalAppServices() override;

    std::shared_future<void> CheckAndFixDependenciesAsync(DependencyAnswer answer) override;
    void CreateDefaultApp() override;
    bool hasDefaultApp() const override { return defaultApp_; }

    // The status the next checks answer with.
    void AnswerWith(DependencyStatus status) { status_ = status; }
    // Returns once every check asked so far has answered.
    void WaitForAnswers() const;

private:
    std::atomic<DependencyStatus> status_{DependencyStatus::Available};
    std::atomic<bool> defaultApp_{false};
    // Touched on the main thread only.
    std::vector<std::thread> workers_;
    std::vector<std::shared_future<void>> answers_;
};

}  // namespace mudtruck
