/*
 * Replaces a file so that an interrupted save leaves either the old or the new contents under its
 * name. The data goes to a temporary file beside the target and is synced, the file is renamed
 * over the target, and the folder is synced; each step runs only if the one before succeeded. The
 * temporary name depends on the target alone, so writes to one target must not overlap.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Reads errno, so call it straight after the failing call.
std::string Failed(std::string_view step) {
    return std::string(step) + " failed: " + std::generic_category().message(errno);
}

// write may take fewer bytes than asked: if 4096 of 10000 go through, the loop continues with the
// remaining 5904. An interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        if (written > 0) {
            contents.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    return true;
}

// Empty on success, else what went wrong.
std::string WriteDurably(const std::filesystem::path& file, std::string_view contents) {
    // O_TRUNC discards what an earlier interrupted save may have left in the temporary file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return Failed("create " + file.filename().string());
    }
    std::string failure;
    if (!WriteAll(fd, contents)) {
        failure = Failed("write");
    } else if (::fsync(fd) != 0) {
        failure = Failed("fsync");
    }
    // close can report a late write error, so it counts too, but an earlier failure is kept as the
    // real cause.
    if (::close(fd) != 0 && failure.empty()) {
        failure = Failed("close");
    }
    return failure;
}

// Makes the rename itself durable. Some file systems cannot sync a folder (EINVAL); that is
// as good as it gets there.
std::string SyncFolder(const std::filesystem::path& target) {
    // A bare file name has no parent path; its folder is the current one.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Failed("open folder");
    }
    std::string failure;
    if (::fsync(fd) != 0 && errno != EINVAL) {
        failure = Failed("folder fsync");
    }
    ::close(fd);
    return failure;
}

// A failed removal is ignored so that the log shows the error that stopped the save.
bool Fail(const std::filesystem::path& target, const std::string& failure) {
    std::error_code ignored;
    std::filesystem::remove(AtomicFile::TempPathFor(target), ignored);
    Log::Error("could not save " + target.string() + ": " + failure);
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents) {
    return Write(target, contents, {});
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view contents,
                       const std::function<bool()>& beforeRename) {
    const std::filesystem::path temp = TempPathFor(target);
    if (std::string failure = WriteDurably(temp, contents); !failure.empty()) {
        return Fail(target, failure);
    }
    // A false answer stops the save without a log line: the target keeps its old contents and the
    // finished temporary file stays.
    if (beforeRename && !beforeRename()) {
        return false;
    }
    // Both names are in one folder, hence normally on one file system, where rename swaps the file
    // in a single step.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return Fail(target, Failed("rename"));
    }
    // The target already has the new contents here, so false means only that the rename may not
    // survive a power loss. No temporary file is left to remove.
    if (std::string failure = SyncFolder(target); !failure.empty()) {
        Log::Error("could not save " + target.string() + ": " + failure);
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist gives nullopt silently; an existing empty file gives an empty
        // string.
        if (errno != ENOENT) {
            Log::Error("could not read " + file.string() + ": " + Failed("open"));
        }
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            // The message is built before close, which could change errno. What was read so far is
            // dropped.
            Log::Error("could not read " + file.string() + ": " + Failed("read"));
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return contents;
}

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    // Appends to the full name, so save.json becomes save.json.tmp and files differing only in
    // extension do not collide.
    temp += ".tmp";
    return temp;
}

}  // namespace platform
