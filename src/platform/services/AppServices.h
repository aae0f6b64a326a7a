#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string_view>

namespace platform {

// The app-services library started with the game. The engine holds one; until the game
// installs another, a library with nothing to check stands in: it never answers.
class AppServices {
public:
    enum class DependencyStatus { Available, Missing, Disabled, NeedsUpdate, Failed };

    // Runs on the library's worker thread: it may only use the library it is given and the log.
    using DependencyAnswer = std::function<void(AppServices& library, DependencyStatus status)>;

    virtual ~AppServices() = default;
    // Checks (and where it can, fixes) what the library needs, then calls `answer` on a worker
    // thread. The future is ready once the check is over and `answer` has returned.
    virtual std::shared_future<void> CheckAndFixDependenciesAsync(DependencyAnswer answer) = 0;
    // Safe from any thread.
    virtual void CreateDefaultApp() = 0;
    virtual bool hasDefaultApp() const = 0;

    static std::string_view StatusName(DependencyStatus status);

    static AppServices& Instance();
    // Replacing a library waits for its worker threads.
    static void Install(std::unique_ptr<AppServices> services);
    // Back to the stand-in (tests).
    static void Reset();
};

}  // namespace platform
