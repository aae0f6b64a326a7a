/*
 * Keeps one process-wide record of the drawable area behind Screen's static functions. The setters
 * correct bad values on the way in, so the getters return the stored ones unchecked.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

namespace platform {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    bool fullScreen = false;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

float Screen::dpi() {
    return State().dpi;
}

bool Screen::fullScreen() {
    return State().fullScreen;
}

void Screen::SetSize(int width, int height) {
    State().width = std::max(width, 1);
    State().height = std::max(height, 1);
}

// Zero, negative and NaN all fail the comparison and give the default.
void Screen::SetDpi(float dpi) {
    State().dpi = dpi > 0.0f ? dpi : kDefaultDpi;
}

void Screen::SetFullScreen(bool fullScreen) {
    State().fullScreen = fullScreen;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace platform
