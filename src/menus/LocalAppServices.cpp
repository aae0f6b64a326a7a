/*
 * Runs each dependency check as a packaged task on a new thread. The thread is kept for the
 * destructor to join, and its shared future is kept for WaitForAnswers to block on.
 */
#include "menus/LocalAppServices.h"

#include <utility>

#include "platform/core/Log.h"

namespace mudtruck {

LocalAppServices::~LocalAppServices() {
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::shared_future<void> LocalAppServices::CheckAndFixDependenciesAsync(DependencyAnswer answer) {
    // The status is read when the check is asked for, so a later AnswerWith leaves this answer
    // unchanged.
    std::packaged_task<void()> check([this, answer = std::move(answer), status = status_.load()] {
        if (answer) {
            answer(*this, status);
        }
    });
    // The future has to be taken before the task is moved into its thread.
    std::shared_future<void> answered = check.get_future().share();
    workers_.emplace_back(std::move(check));
    answers_.push_back(answered);
    return answered;
}

void LocalAppServices::CreateDefaultApp() {
    if (!defaultApp_.exchange(true)) {
        platform::Log::Info("app services: default app created");
    }
}

void LocalAppServices::WaitForAnswers() const {
    for (const std::shared_future<void>& answered : answers_) {
        answered.wait();
    }
}

}  // namespace mudtruck
