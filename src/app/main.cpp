/*
 * Turns the arguments into options, checks the files they name and passes them to Game::Run, whose
 * result becomes the exit status. Bad arguments or files end with 64 before any of the game is set
 * up.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/scene/Resources.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = mudtruck::CommandLine::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "mudtruck: %s\n%s", error.c_str(), mudtruck::CommandLine::kUsage);
        return 64;
    }
    if (options->help) {
        // Help that was asked for is normal output, so it goes to stdout with status 0.
        std::fputs(mudtruck::CommandLine::kUsage, stdout);
        return 0;
    }
    if (!mudtruck::CommandLine::CheckFiles(*options, platform::Resources::DataRoot(), error)) {
        std::fprintf(stderr, "mudtruck: %s\n", error.c_str());
        return 64;
    }
    return mudtruck::Game::Run(*options);
}
