/*
 * Gives a test its own place on disk for real files. The constructor creates the folder, paths
 * inside it are built with the slash operator, and the destructor deletes the whole tree.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A fresh folder under the system temp directory, removed with everything in it at scope exit.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mudtruck-test-XXXXXX");
        // Replaces the six X characters in place, so it needs a writable buffer, and pattern holds
        // the real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed for " + pattern);
        }
        path_ = pattern;
    }
    ~TempDirectory() {
        // Taking an error code keeps remove_all from throwing on a file system error, since an
        // exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Pass a relative path: an absolute child replaces the folder instead of being added to it.
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path_ / child;
    }
    // Writes raw bytes, bypassing the code under test.
    std::filesystem::path WriteFile(const std::filesystem::path& name,
                                    std::string_view contents) const {
        // Folders named in the path must already exist, because opening the stream creates only
        // the file. An existing file is overwritten.
        const std::filesystem::path file = path_ / name;
        std::ofstream(file, std::ios::binary).write(contents.data(), std::ssize(contents));
        return file;
    }

private:
    std::filesystem::path path_;
};
