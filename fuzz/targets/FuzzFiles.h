#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// A private folder for the readers that take a path, made once per process and removed at
// exit; logging is silenced, as thousands of inputs a second would flood it.
const std::filesystem::path& WorkFolder();

// Writes the input to `name` in the work folder and returns its path.
std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
