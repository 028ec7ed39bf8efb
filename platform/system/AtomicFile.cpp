/*
 * Writes the new text to a temporary file, flushes it and renames it over the target; any failure
 * before that removes the temporary file.
 */
#include "platform/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {
mode_t newFileMode() {
    // The umask can only be read by setting it, so it is put straight back. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
}  // namespace

bool replaceFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The same folder means the same file system, which rename() needs.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = std::string("cannot create a temporary file beside it: ") + std::strerror(errno);
        return false;
    }
    auto fail = [&](const char* what) {
        // errno is read first, because close() and unlink() may change it.
        error = std::string(what) + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return false;
    };
    struct stat st;
    const mode_t mode = stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode();
    if (fchmod(fd, mode) != 0) return fail("cannot set the temporary file's permissions");
    for (size_t done = 0; done < text.size();) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail("cannot write the temporary file");
        done += size_t(n);
    }
    // Flushed before the rename, so the name does not come to stand for data still unwritten.
    if (fsync(fd) != 0) return fail("cannot flush the temporary file");
    const int closing = fd;
    // Cleared first, so fail() does not close the descriptor twice.
    fd = -1;
    if (close(closing) != 0) return fail("cannot close the temporary file");
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file");
    return true;
}

}  // namespace platform
