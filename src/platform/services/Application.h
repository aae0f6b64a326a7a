#pragma once

#include <string_view>

namespace platform {

// Process-wide requests from game code: quit, open a link.
class Application {
public:
    // The engine finishes the current frame, saves the preferences and stops.
    static void Quit();
    static bool quitRequested();

    // Hands the link to the desktop's opener as one argument (never through a shell).
    // Skipped, with a log line, in headless runs and for anything that could pass for an
    // option; returns whether the opener was started.
    static bool OpenURL(std::string_view url);

    static bool isHeadless();
    // Whether the developer's keyboard shortcuts act (the game was started with --dev). Off
    // by default, so a stray key on a desktop keyboard never changes a player's progress.
    static bool developerKeys();

    // Engine side.
    static void SetHeadless(bool headless);
    static void SetDeveloperKeys(bool enabled);
    static void Reset();
};

}  // namespace platform
