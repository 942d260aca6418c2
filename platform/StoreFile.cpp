#include "platform/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace scopa {

namespace {

namespace fs = std::filesystem;
using engine::Log;

constexpr mode_t kPrivate = 077;  // the group's and the others' bits
// Never O_RDWR, never blocking: on a FIFO that open would wait for a writer, a read forever.
constexpr int kInspect = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string Octal(mode_t mode) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04o", static_cast<unsigned>(mode & 07777));
    return buf;
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

bool Refuse(const std::string& path, mode_t mode, std::string& reason) {
    reason = fs::path(path).filename().string() + " is " + KindOf(mode) + ", not a regular file";
    return false;
}

// Makes every level that is missing 0700, whatever the umask.
bool CreateFolders(const fs::path& dir, std::string& reason) {
    std::error_code ec;
    if (dir.empty() || fs::is_directory(dir, ec)) return true;
    fs::path parent = dir.parent_path();
    if (parent != dir && !CreateFolders(parent, reason)) return false;
    if (::mkdir(dir.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(dir, ec))) return true;
    reason = std::strerror(errno);
    return false;
}

// Opens a file that is there to look at it, refusing a link or anything else that is not a
// regular file, and takes group and others off it. -1 with `reason` set when refused; -1 with
// `reason` empty when it is not there.
int OpenExisting(const std::string& path, std::string& reason) {
    reason.clear();
    int fd = ::open(path.c_str(), kInspect);
    if (fd < 0) {
        int err = errno;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return Refuse(path, st.st_mode, reason), -1;
        if (err != ENOENT) reason = "cannot open " + path + ": " + std::strerror(err);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (S_ISREG(st.st_mode)) reason = "cannot examine " + path + ": " + std::strerror(errno);
        else Refuse(path, st.st_mode, reason);
        ::close(fd);
        return -1;
    }
    if (st.st_mode & kPrivate) {
        if (::fchmod(fd, st.st_mode & 07700) == 0)
            Log::Info("StoreFile: " + path + " was " + Octal(st.st_mode) + "; made it " + Octal(st.st_mode & 07700));
        else
            Log::Warning("StoreFile: " + path + " is " + Octal(st.st_mode) + " and cannot be made private (" +
                         std::strerror(errno) + ")");
    }
    return fd;
}

}  // namespace

bool StoreFile::PrepareFolder(const std::string& dir, std::string& reason) {
    if (!CreateFolders(dir, reason)) return false;
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0 || !(st.st_mode & kPrivate)) return true;
    // A shared folder (sticky, or another user's) is not the game's to close to others.
    if (st.st_uid != ::geteuid() || (st.st_mode & S_ISVTX)) {
        Log::Warning("StoreFile: " + dir + " is open to others (" + Octal(st.st_mode) + ") and not the game's to change");
        return true;
    }
    if (::chmod(dir.c_str(), st.st_mode & 0700) == 0)
        Log::Info("StoreFile: " + dir + " was " + Octal(st.st_mode) + "; made it " + Octal(st.st_mode & 0700));
    else
        Log::Warning("StoreFile: " + dir + " cannot be made private (" + std::string(std::strerror(errno)) + ")");
    return true;
}

bool StoreFile::PrepareFile(const std::string& path, std::string& reason) {
    // O_EXCL creates the file 0600 and never follows a link planted at the name.
    int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const int createError = made >= 0 ? 0 : errno;
    if (made >= 0) ::close(made);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        Fd fd(OpenExisting(path + suffix, reason));
        if (fd.get() >= 0 || !reason.empty()) {
            if (fd.get() < 0) return false;
            continue;
        }
        // A sidecar may be missing; the file itself must be there.
        if (suffix[0] == '\0') return reason = std::strerror(createError ? createError : ENOENT), false;
    }
    return true;
}

bool StoreFile::ReadsWhole(const std::string& path, std::string& reason) {
    for (const char* suffix : {"", "-wal"}) {
        const std::string file = path + suffix;
        Fd fd(::open(file.c_str(), kInspect));
        if (fd.get() < 0) {
            if (errno == ENOENT && suffix[0] != '\0') continue;
            return reason = "cannot open " + file + ": " + std::strerror(errno), false;
        }
        char buf[64 * 1024];
        for (off_t at = 0;;) {
            ssize_t n = ::pread(fd.get(), buf, sizeof buf, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return reason = "reading " + file + ": " + std::strerror(errno), false;
            if (n == 0) break;
            at += n;
        }
    }
    return true;
}

}  // namespace scopa
