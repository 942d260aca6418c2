#pragma once
// InstanceLock: one game at a time on a data folder. Two games on one folder would each keep
// the store in memory and write whole values back, the last to finish undoing what the other
// counted. The lock is an flock on instance.lock in the folder, held while the object lives
// and let go by the system however the process ends; the file holds the holder's process id.
// In the browser one page is the one program, and the lock is always had.
#include <string>

namespace scopa {

class InstanceLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    enum class Result {
        Held,         // ours until the object goes
        Busy,         // another game holds the folder
        Unavailable,  // no lock file can be made (a read-only folder): nothing to guard either
    };

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Makes the folder as the store would and tries once, without waiting. `detail` says why
    // for Unavailable, and names the other game's process for Busy when the file tells it.
    Result Take(const std::string& dataDir, std::string& detail);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace scopa
