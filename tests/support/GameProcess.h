#pragma once

// Runs the real game binary, as a player's shell would, and keeps what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

struct GameRun {
    int status = -1;     // the exit code; -1 when the game did not exit by itself
    std::string output;  // stdout and stderr together
};

// The game binary with `arguments`, each passed as one word whatever it holds.
inline GameRun RunGame(const std::vector<std::string>& arguments) {
    std::string command = MUDTRUCK_BINARY;
    for (const std::string& argument : arguments) {
        std::string quoted = "'";
        for (const char c : argument) {
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        command += " " + quoted + "'";
    }
    command += " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), int(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
