/*
 * Opens a path once, checks what kind of file sits behind the descriptor, and reads it in chunks
 * into a string under a byte limit. `Read` owns the descriptor and `ReadOpen` does the checks and
 * the loop. Each failure becomes a status plus a phrase without a subject, so a caller can put the
 * file name in front.
 */
#include "platform/storage/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {

namespace {

std::string ErrnoText() {
    // Reads the global `errno`, so call it before any other system call can overwrite the value.
    return std::generic_category().message(errno);
}

DataFile::Result Failure(DataFile::Status status, std::string problem) {
    return {.status = status, .text = {}, .problem = std::move(problem)};
}

std::string TooLarge(std::size_t maxBytes) {
    return "is larger than the limit of " + std::to_string(maxBytes) + " bytes";
}

// What kind of file this is when it is not a regular one; empty for a regular file.
std::string NotRegular(const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "is a pipe, not a file";
    }
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) {
        return "is a device, not a file";
    }
    return "is not a regular file";
}

DataFile::Result ReadOpen(int fd, std::size_t maxBytes) {
    struct stat info {};
    // Examines the open descriptor, not the path, so the checks and the read concern the same file
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        return Failure(DataFile::Status::Unreadable, "cannot be examined: " + ErrnoText());
    }
    if (std::string kind = NotRegular(info); !kind.empty()) {
        return Failure(DataFile::Status::Unreadable, kind);
    }
    // The sign is tested first because a negative size would turn huge in the cast. A file of
    // exactly `maxBytes` is accepted.
    if (info.st_size < 0 || std::size_t(info.st_size) > maxBytes) {
        return Failure(DataFile::Status::TooLarge, TooLarge(maxBytes));
    }
    DataFile::Result result;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            // The file may grow while it is read.
            if (result.text.size() + std::size_t(count) > maxBytes) {
                return Failure(DataFile::Status::TooLarge, TooLarge(maxBytes));
            }
            result.text.append(buffer, std::size_t(count));
        } else if (count == 0) {
            return result;
        } else if (errno != EINTR) {
            // An interrupted read (EINTR) skips this branch and the loop tries again.
            return Failure(DataFile::Status::Unreadable, "cannot be read: " + ErrnoText());
        }
    }
}

}  // namespace

DataFile::Result DataFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Non-blocking, so opening a pipe with no writer returns at once; the type check then
    // refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT ? Failure(Status::Missing, "does not exist")
                               : Failure(Status::Unreadable, "cannot be opened: " + ErrnoText());
    }
    // `ReadOpen` returns from several places without closing, so the descriptor is closed here
    // once for them.
    Result result = ReadOpen(fd, maxBytes);
    ::close(fd);
    return result;
}

}  // namespace platform
