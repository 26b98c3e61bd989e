/*
 * Reads a whole file into memory with POSIX calls, after checking on the open descriptor that it
 * is a regular file within the size limit. Every outcome travels in the ReadResult: the text, the
 * missing flag, or a reason worded by the helpers above the reader. The descriptor is closed by
 * its owner on each return path.
 */
#include "platform/storage/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace platform {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a folder";
    if (S_ISFIFO(mode))
        return "it is a pipe (FIFO), not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a regular file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "it is larger than the " + std::to_string(maxBytes) + " bytes allowed";
}

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

ReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        result.missing = errno == ENOENT;
        if (!result.missing)
            result.error = ErrnoText(errno);
        return result;
    }
    // Asks about the open descriptor rather than the path, so the file checked is the one read
    // even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.error = ErrnoText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = KindOf(info.st_mode);
        return result;
    }
    // Comes before the reserve below, so an oversized file costs no allocation.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.error = TooLarge(maxBytes);
        result.tooLarge = true;
        return result;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    // A read may return less than asked for; only 0 means the end of the file.
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.error = ErrnoText(errno);
            return result;
        }
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.error = TooLarge(maxBytes);
            return result;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // Set only after the last read, so a failure midway hands out no partial text.
    result.text = std::move(text);
    return result;
}

}  // namespace platform
