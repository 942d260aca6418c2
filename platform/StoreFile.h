#pragma once
// StoreFile: the preference store's folder and file as the file system sees them, before SQLite
// is let near them. The folder and the file are the player's alone (0700 and 0600, made so when
// they are looser); a link, a FIFO or anything else that is not a plain file is refused without
// being opened for real, since SQLite would follow the link or block on the FIFO. And a file
// whose bytes cannot all be read is on a failing disk: what SQLite took for damage there may
// be an I/O error, which must never move the player's file aside.
#include <string>

namespace scopa {

class StoreFile {
public:
    StoreFile() = delete;

    // Creates the folder (0700 at every level made) or takes group and others off an existing
    // one of the player's. False with the reason when it cannot be made.
    static bool PrepareFolder(const std::string& dir, std::string& reason);
    // Creates the file (0600) if it is missing; refuses the file or one of its SQLite sidecars
    // when it is not a regular file, never blocking on it; takes group and others off a file that
    // had them. False with the reason when the store must not be opened.
    static bool PrepareFile(const std::string& path, std::string& reason);
    // Reads the file and its -wal whole with plain reads; false with the error of the read that
    // failed.
    static bool ReadsWhole(const std::string& path, std::string& reason);
};

}  // namespace scopa
