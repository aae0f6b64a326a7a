/*
 * Opens an SDL window with an OpenGL context and reports its sizes, density and full-screen state.
 * Open works in a fixed order: video system, buffer attributes, window, context, swap interval. A
 * failure in video, window or context is logged and gives nullptr, and once the SdlWindow object
 * exists its destructor undoes whatever was reached.
 */
#include "platform/render/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Screen.h"

namespace platform {
namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
};

// Tried in this order: desktop OpenGL first, then OpenGL ES.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},
};

bool StartVideo(bool offscreen) {
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        // Without the off-screen driver a hidden window on the desktop serves as well.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
    }
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings) {
    if (!StartVideo(settings.offscreen)) {
        Log::Error(std::string("no video: ") + SDL_GetError());
        return nullptr;
    }
    // Made only once video has started, since the destructor always shuts video down.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->offscreen_ = settings.offscreen;
    // SDL uses these when it creates the window and context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.size.x, settings.size.y, flags);
    if (window->window_ == nullptr) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (!window->CreateContext()) {
        return nullptr;
    }
    // -1 asks for adaptive sync, which swaps late frames at once; where that is refused, 1 waits
    // for the screen refresh. Off-screen windows skip this.
    if (!settings.offscreen && SDL_GL_SetSwapInterval(-1) != 0) {
        SDL_GL_SetSwapInterval(1);
    }
    return window;
}

bool SdlWindow::CreateContext() {
    for (const ContextKind& kind : kContextKinds) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
        // Creating a context also makes it current, which setting the swap interval relies on.
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            openGlEs_ = kind.profile == SDL_GL_CONTEXT_PROFILE_ES;
            return true;
        }
    }
    Log::Error(std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError());
    return false;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window. Either may be null when Open gave up halfway.
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

// Falls back to an estimate when SDL cannot tell: 1600 pixels across 800 window units give twice
// Screen::kDefaultDpi. A window width of 0 counts as 1 in the division.
float SdlWindow::dpi() const {
    float diagonal = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &diagonal, nullptr, nullptr) == 0 &&
        diagonal > 0.0f) {
        return diagonal;
    }
    // Unknown: assume a plain screen, scaled by the pixels per window unit.
    return Screen::kDefaultDpi * float(drawableSize().x) / float(std::max(windowSize().x, 1));
}

bool SdlWindow::fullScreen() const {
    // The desktop flag includes the plain full-screen bit, so either mode counts as full screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::ToggleFullScreen() {
    // 0 brings back the window; desktop full screen keeps the display's own resolution.
    SDL_SetWindowFullscreen(window_, fullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace platform
