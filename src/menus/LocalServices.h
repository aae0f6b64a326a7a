#pragma once

namespace mudtruck {

// Puts the game's own advert services and app-services library in place for as long as it
// lives. Leaving puts the empty stand-ins back and waits for the library's worker threads,
// so create it before the first scene and let it go after the last.
class LocalServices {
public:
    LocalServices();
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;
};

}  // namespace mudtruck
