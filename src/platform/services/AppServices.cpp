#include "platform/services/AppServices.h"

#include <utility>

namespace platform {
namespace {

class NoAppServices final : public AppServices {
public:
    // The future is ready on return, so waiting on it never blocks, but the callback is dropped
    // and no status arrives.
    std::shared_future<void> CheckAndFixDependenciesAsync(DependencyAnswer) override {
        std::promise<void> over;
        over.set_value();
        return over.get_future().share();
    }
    void CreateDefaultApp() override {}
    bool hasDefaultApp() const override { return false; }
};

std::unique_ptr<AppServices>& Current() {
    static std::unique_ptr<AppServices> services = std::make_unique<NoAppServices>();
    return services;
}

}  // namespace

std::string_view AppServices::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "available";
        case DependencyStatus::Missing:
            return "missing";
        case DependencyStatus::Disabled:
            return "disabled";
        case DependencyStatus::NeedsUpdate:
            return "needs an update";
        case DependencyStatus::Failed:
            return "failed";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new status lacks a name.
    return "unknown";
}

AppServices& AppServices::Instance() {
    return *Current();
}

// The assignment destroys the previous library, so references obtained from Instance before this
// call become invalid.
void AppServices::Install(std::unique_ptr<AppServices> services) {
    Current() = services ? std::move(services) : std::make_unique<NoAppServices>();
}

void AppServices::Reset() {
    Install(nullptr);
}

}  // namespace platform
