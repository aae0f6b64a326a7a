/*
 * Puts fuzz inputs on disk in a folder held by a function-local static, whose constructor runs on
 * the first call and whose destructor deletes the folder at exit.
 */
#include "targets/FuzzFiles.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace fuzz {

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mudtruck-fuzz-XXXXXX");
        // mkdtemp replaces the X's in place, so pattern then holds the real name.
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
        platform::Log::SetQuiet(true);
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

const std::filesystem::path& WorkFolder() {
    static const Folder folder;
    return folder.path;
}

std::filesystem::path WriteInput(const char* name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = WorkFolder() / name;
    // The temporary stream closes at the end of this statement, before a reader opens the path.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file;
}

}  // namespace fuzz
