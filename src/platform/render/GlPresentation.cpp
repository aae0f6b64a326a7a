/*
 * Ties the window, the input devices and the scene renderer into one presentation, in one of two
 * modes told apart by target_. With a window, frames go to framebuffer 0 and are shown by a swap;
 * off-screen, they go to target_ and a GL fence paces them, while input_ stays null. Open makes
 * the window first because the later steps need its GL context. PollEvents and Open both end by
 * publishing the current size to Screen.
 */
#include "platform/render/GlPresentation.h"

#include <SDL.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Screen.h"
#include "platform/render/Gl.h"
#include "platform/render/GlRenderTarget.h"
#include "platform/render/GlSceneRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SdlInput.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SystemInfo.h"
#include "platform/services/Locale.h"

namespace platform {
namespace {

// Core profiles dropped the single extension string, so the names are read one by one by index.
bool HasExtension(std::string_view name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
        if (extension != nullptr && name == extension) {
            return true;
        }
    }
    return false;
}

// Video memory where the driver tells (NVIDIA and AMD extensions); 0 otherwise.
int GraphicsMemoryMegabytes() {
    constexpr GLenum kTotalMemoryNvx = 0x9048;
    constexpr GLenum kTextureFreeMemoryAti = 0x87fc;
    // The second query below fills four numbers, so there is room for four, and the first is used.
    // With neither extension the zeros stay; 8388608 kilobytes would give 8192.
    GLint kilobytes[4] = {};
    if (HasExtension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(kTotalMemoryNvx, kilobytes);
    } else if (HasExtension("GL_ATI_meminfo")) {
        glGetIntegerv(kTextureFreeMemoryAti, kilobytes);
    }
    return kilobytes[0] / 1024;
}

// The first of the system's preferred languages, as SDL reads it from the desktop settings.
void ReadDeviceLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) {
        return;
    }
    // SDL ends the list with an entry whose language is null, so this test also covers an empty
    // list.
    if (locales[0].language != nullptr) {
        Locale::SetDeviceLanguage(locales[0].language);
    }
    SDL_free(locales);
}

}  // namespace

std::unique_ptr<GlPresentation> GlPresentation::Open(const PresentationSettings& settings) {
    auto window = SdlWindow::Open(
        {.title = "Mud Truck", .size = settings.size, .offscreen = settings.offscreen});
    if (window == nullptr) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<GlPresentation> presentation(new GlPresentation(std::move(window)));
    if (settings.offscreen) {
        presentation->target_ = std::make_unique<GlRenderTarget>(settings.size);
        if (!presentation->target_->complete()) {
            Log::Error("cannot make an off-screen picture of " + std::to_string(settings.size.x) +
                       "x" + std::to_string(settings.size.y));
            // Returning here runs the destructor with no renderer and no fence yet; it copes with
            // both being null.
            return nullptr;
        }
    } else {
        presentation->input_ = std::make_unique<SdlInput>();
    }
    Log::Info(std::string("drawing with ") +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    SystemInfo::SetGraphicsMemorySize(GraphicsMemoryMegabytes());
    ReadDeviceLanguage();
    presentation->renderer_ = std::make_unique<GlSceneRenderer>(presentation->window_->openGlEs());
    presentation->UpdateScreen();
    return presentation;
}

GlPresentation::GlPresentation(std::unique_ptr<SdlWindow> window) : window_(std::move(window)) {}

// The GL objects go before the window takes the context with it.
GlPresentation::~GlPresentation() {
    // The fence is a GL object too, and this call deletes it while the context still exists.
    WaitForLastFrame();
    renderer_.reset();
    target_.reset();
    input_.reset();
}

glm::ivec2 GlPresentation::size() const {
    return target_ != nullptr ? target_->size() : window_->drawableSize();
}

void GlPresentation::UpdateScreen() {
    // Drawable pixels, not window units: the two differ on high-density displays.
    const glm::ivec2 pixels = size();
    Screen::SetSize(pixels.x, pixels.y);
    Screen::SetDpi(window_->dpi());
    Screen::SetFullScreen(window_->fullScreen());
}

// Drains the whole SDL queue even after a quit event, and returns false if one was seen. Without
// input_ the other events are taken off the queue and dropped.
bool GlPresentation::PollEvents() {
    if (input_ != nullptr) {
        input_->BeginFrame(window_->windowSize(), window_->drawableSize());
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            // Holding the key down sends repeats; counting them would flip the window back and
            // forth. The key press still goes on to input_ below.
            open = false;
        } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 &&
                   event.key.repeat == 0 && input_ != nullptr) {
            window_->ToggleFullScreen();
        }
        if (input_ != nullptr) {
            input_->Handle(event);
        }
    }
    if (input_ != nullptr) {
        input_->EndFrame(Time::unscaledDeltaTime());
    }
    // Done after the events, so a resize or a full-screen switch handled above is known before the
    // next frame is drawn.
    UpdateScreen();
    return open;
}

void GlPresentation::Render(Scene& scene) {
    const glm::ivec2 pixels = size();
    renderer_->Render(scene, pixels, target_ != nullptr ? target_->framebuffer() : 0);
    if (target_ != nullptr) {
        // Waits for the previous frame, then fences the one just issued. No swap pushes the
        // commands out in this mode, so glFlush does.
        WaitForLastFrame();
        lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
    } else {
        window_->Swap();
    }
}

void GlPresentation::WaitForLastFrame() {
    if (lastFrame_ != nullptr) {
        // The header does not include Gl.h, so the fence is kept as a void pointer and cast back
        // here.
        auto* fence = static_cast<GLsync>(lastFrame_);
        // In nanoseconds. The wait is bounded, and after a timeout the fence is dropped and
        // drawing goes on.
        constexpr GLuint64 kOneSecond = 1'000'000'000;
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
        glDeleteSync(fence);
        lastFrame_ = nullptr;
    }
}

std::vector<glm::u8vec4> GlPresentation::ReadPixels() const {
    return target_ != nullptr ? target_->ReadPixels() : std::vector<glm::u8vec4>{};
}

bool GlPresentation::SaveScreenshot(const std::filesystem::path& file) const {
    return WritePng(file, size(), ReadPixels());
}

}  // namespace platform
