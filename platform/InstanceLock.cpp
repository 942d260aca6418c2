/*
 * Take prepares the folder, opens or creates the lock file and asks for an exclusive lock without
 * waiting. The descriptor reaches fd_ only on success; failing paths after the open close it. The
 * lock belongs to the open descriptor, so closing it in the destructor lets go.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/StoreFile.h"

namespace scopa {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

#ifdef __EMSCRIPTEN__
InstanceLock::Result InstanceLock::Take(const std::string&, std::string&) { return Result::Held; }
#else
InstanceLock::Result InstanceLock::Take(const std::string& dataDir, std::string& detail) {
    // A repeated call answers Held without looking at dataDir.
    if (fd_ >= 0) return Result::Held;
    if (!StoreFile::PrepareFolder(dataDir, detail)) return Result::Unavailable;
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // A read-only folder still takes a lock on a lock file already there.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        detail = path + ": " + std::strerror(errno);
        return Result::Unavailable;
    }
    struct stat st {};
    // O_NONBLOCK keeps a read-only open of a FIFO from waiting for a writer; this check then turns
    // it down.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        detail = path + " is not a regular file";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int err = errno;
        char pid[24] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (err != EWOULDBLOCK) {
            detail = path + ": " + std::strerror(err);
            return Result::Unavailable;
        }
        std::string holder = n > 0 ? std::string(pid, static_cast<size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        // "4711\n" becomes "process 4711"; an empty file or other text leaves detail empty.
        detail = holder.find_first_not_of("0123456789") == std::string::npos && !holder.empty() ? "process " + holder : "";
        return Result::Busy;
    }
    const std::string self = std::to_string(::getpid()) + "\n";
    // Emptied first, or "512\n" written over "48213\n" would leave "512\n3\n". On a read-only
    // descriptor ftruncate fails and the write is skipped.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, self.data(), self.size(), 0) < 0) {
        // The id is a courtesy for the other game's message; the lock holds without it.
    }
    fd_ = fd;
    return Result::Held;
}
#endif

}  // namespace scopa
