#include "platform/services/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

struct ApplicationState {
    bool quitRequested = false;
    bool headless = false;
    bool developerKeys = false;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// A link is opened only when it is a plain URL: no control characters, and nothing the
// opener could read as one of its own options.
bool IsSafeLink(std::string_view url) {
    if (url.empty() || url.front() == '-') {
        return false;
    }
    for (char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return url.find(':') != std::string_view::npos;
}

// Double fork: the opener is re-parented to init, so no zombie is left behind and the game
// never waits on a browser.
bool Spawn(const std::string& url) {
    pid_t child = fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

}  // namespace

void Application::Quit() {
    State().quitRequested = true;
}

bool Application::quitRequested() {
    return State().quitRequested;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsSafeLink(url)) {
        // The link itself is not logged: it may hold line breaks.
        Log::Error("Application: refused to open a link that is not a plain URL");
        return false;
    }
    if (State().headless) {
        Log::Info("Application: headless, not opening " + std::string(url));
        return false;
    }
    Log::Info("Application: opening " + std::string(url));
    return Spawn(std::string(url));
}

bool Application::isHeadless() {
    return State().headless;
}

void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

bool Application::developerKeys() {
    return State().developerKeys;
}

void Application::SetDeveloperKeys(bool enabled) {
    State().developerKeys = enabled;
}

void Application::Reset() {
    State() = ApplicationState{};
}

}  // namespace platform
