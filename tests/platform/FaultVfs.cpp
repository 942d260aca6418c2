/*
 * Stands between SQLite and its default file system: a wrapper either forwards its arguments to
 * the real one or returns an SQLite error code instead. Calls that can fail first go through
 * FaultVfs::Check, which counts them and decides from the plan the test set. An open file is a
 * FaultFile with the real file's object laid directly behind it, so one pointer from SQLite leads
 * to both the plan and the real file. The constructor makes the shim the default and the
 * destructor puts the real one back, so a database must be opened after the first and closed
 * before the second.
 */
#include "platform/FaultVfs.h"

#include <signal.h>

#include <cstring>
#include <new>

namespace scopatest {

namespace {

using Fault = FaultVfs::Fault;
using Op = FaultVfs::Op;

// SQLite allocates this as szOsFile raw bytes and no constructor runs, so it holds plain fields
// that Open fills in.
struct FaultFile {
    sqlite3_file base;  // first, as SQLite sees it
    FaultVfs* owner;
    const char* name;  // valid until xClose, as SQLite promises
    sqlite3_file* real;
};

// The cast holds only while `base` is the first member.
FaultFile& F(sqlite3_file* f) { return *reinterpret_cast<FaultFile*>(f); }
FaultVfs& Owner(sqlite3_vfs* v) { return *static_cast<FaultVfs*>(v->pAppData); }

// Asking has a side effect: Check counts the call. Ask once per SQLite call, or the numbers a test
// aims at shift.
bool Fails(sqlite3_file* f, Op op = Op::Other) { return F(f).owner->Check(F(f).name, op) != Fault::None; }

// Neither counted nor failed, so the real file is let go whatever the plan says.
int Close(sqlite3_file* f) { return F(f).real->pMethods->xClose(F(f).real); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (!Fails(f, Op::Read)) return F(f).real->pMethods->xRead(F(f).real, buf, n, at);
    return F(f).owner->eio() ? SQLITE_IOERR_CORRUPTFS : SQLITE_IOERR_READ;
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // A write has two ways to fail with different codes, so it looks at the Fault itself instead
    // of using Fails.
    switch (F(f).owner->Check(F(f).name, Op::Write)) {
        case Fault::Once: return SQLITE_IOERR_WRITE;
        case Fault::Full: return SQLITE_FULL;
        case Fault::None: break;
    }
    return F(f).real->pMethods->xWrite(F(f).real, buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Fails(f) ? SQLITE_IOERR_TRUNCATE : F(f).real->pMethods->xTruncate(F(f).real, size);
}
int Sync(sqlite3_file* f, int flags) {
    return Fails(f) ? SQLITE_IOERR_FSYNC : F(f).real->pMethods->xSync(F(f).real, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Fails(f) ? SQLITE_IOERR_FSTAT : F(f).real->pMethods->xFileSize(F(f).real, size);
}
int Lock(sqlite3_file* f, int level) {
    return Fails(f, Op::Lock) ? SQLITE_IOERR_LOCK : F(f).real->pMethods->xLock(F(f).real, level);
}
int Unlock(sqlite3_file* f, int level) { return F(f).real->pMethods->xUnlock(F(f).real, level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Fails(f) ? SQLITE_IOERR_CHECKRESERVEDLOCK : F(f).real->pMethods->xCheckReservedLock(F(f).real, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) { return F(f).real->pMethods->xFileControl(F(f).real, op, arg); }
int SectorSize(sqlite3_file* f) { return F(f).real->pMethods->xSectorSize(F(f).real); }
int DeviceCharacteristics(sqlite3_file* f) { return F(f).real->pMethods->xDeviceCharacteristics(F(f).real); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Growing the shared index writes to it: a full disk refuses that.
    if (Fails(f, extend ? Op::ShmGrow : Op::Other)) return extend ? SQLITE_IOERR_SHMSIZE : SQLITE_IOERR_SHMMAP;
    return F(f).real->pMethods->xShmMap(F(f).real, region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Only taking a lock can fail. A release skips the check altogether and is not counted.
    if ((flags & SQLITE_SHM_LOCK) && Fails(f, Op::Lock)) return SQLITE_IOERR_SHMLOCK;
    return F(f).real->pMethods->xShmLock(F(f).real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { F(f).real->pMethods->xShmBarrier(F(f).real); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return F(f).real->pMethods->xShmUnmap(F(f).real, deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return F(f).real->pMethods->xFetch(F(f).real, at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return F(f).real->pMethods->xUnfetch(F(f).real, at, p); }

// The entries are positional, in the order of sqlite3_io_methods. The 3 tells SQLite that the Shm
// and Fetch entries may be used, so the real file's table must have them too.
const sqlite3_io_methods kMethods = {
    3,        Close,     Read,        Write,    Truncate, Sync,    FileSize, Lock,  Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs& owner = Owner(vfs);
    FaultFile& f = F(file);
    f.owner = &owner;
    f.name = name;
    f.real = reinterpret_cast<sqlite3_file*>(&f + 1);
    // SQLite closes a file after a failed open if its methods are set, so they stay null until the
    // real open has succeeded.
    f.base.pMethods = nullptr;
    if (owner.Check(name, Op::Open) != Fault::None) return SQLITE_CANTOPEN;
    int rc = owner.real()->xOpen(owner.real(), name, f.real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite sees only the outer object, whose methods are null, so a half-opened real file
        // has to be closed here.
        if (f.real->pMethods) f.real->pMethods->xClose(f.real);
        return rc;
    }
    f.base.pMethods = &kMethods;
    return SQLITE_OK;
}
int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    FaultVfs& owner = Owner(vfs);
    return owner.Check(name, Op::Other) != Fault::None ? SQLITE_IOERR_DELETE : owner.real()->xDelete(owner.real(), name, syncDir);
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    FaultVfs& owner = Owner(vfs);
    return owner.Check(name, Op::Other) != Fault::None ? SQLITE_IOERR_ACCESS : owner.real()->xAccess(owner.real(), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
    return Owner(vfs).real()->xFullPathname(Owner(vfs).real(), name, n, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* name) { return Owner(vfs).real()->xDlOpen(Owner(vfs).real(), name); }
void DlError(sqlite3_vfs* vfs, int n, char* out) { Owner(vfs).real()->xDlError(Owner(vfs).real(), n, out); }
void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Owner(vfs).real()->xDlSym(Owner(vfs).real(), handle, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* handle) { Owner(vfs).real()->xDlClose(Owner(vfs).real(), handle); }
int Randomness(sqlite3_vfs* vfs, int n, char* out) { return Owner(vfs).real()->xRandomness(Owner(vfs).real(), n, out); }
int Sleep(sqlite3_vfs* vfs, int micros) { return Owner(vfs).real()->xSleep(Owner(vfs).real(), micros); }
int CurrentTime(sqlite3_vfs* vfs, double* out) { return Owner(vfs).real()->xCurrentTime(Owner(vfs).real(), out); }
int GetLastError(sqlite3_vfs* vfs, int n, char* out) {
    return Owner(vfs).real()->xGetLastError(Owner(vfs).real(), n, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Owner(vfs).real()->xCurrentTimeInt64(Owner(vfs).real(), out);
}

}  // namespace

FaultVfs::FaultVfs() {
    // Looked up before the registration below, which would otherwise make this return the shim
    // itself.
    real_ = sqlite3_vfs_find(nullptr);
    vfs_.iVersion = 2;
    // Room for both objects: Open places the real one at the first byte after FaultFile.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "scopa-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    vfs_.xDelete = Delete;
    vfs_.xAccess = Access;
    vfs_.xFullPathname = FullPathname;
    vfs_.xDlOpen = DlOpen;
    vfs_.xDlError = DlError;
    vfs_.xDlSym = DlSym;
    vfs_.xDlClose = DlClose;
    vfs_.xRandomness = Randomness;
    vfs_.xSleep = Sleep;
    vfs_.xCurrentTime = CurrentTime;
    vfs_.xGetLastError = GetLastError;
    vfs_.xCurrentTimeInt64 = CurrentTimeInt64;
    sqlite3_vfs_register(&vfs_, 1);
}

FaultVfs::~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
}

// Counting starts anew here: after 100 calls, FailCall(2, Op::Read) still fails the third read
// from now. The totals calls_ and writes_ go on.
void FaultVfs::FailCall(uint64_t call, Op op) {
    failCall_ = call;
    failOp_ = op;
    opCalls_ = 0;
    eio_ = false;
}
void FaultVfs::FailReadAsEio(uint64_t read) {
    // Must come first, because FailCall clears eio_.
    FailCall(read, Op::Read);
    eio_ = true;
}
void FaultVfs::FillDiskAtWrite(uint64_t write) { fullFromWrite_ = write; }
void FaultVfs::Heal() { failCall_ = fullFromWrite_ = killAtWrite_ = kNever; }
void FaultVfs::ResetCounts() { calls_ = writes_ = opCalls_ = 0; }

FaultVfs::Fault FaultVfs::Check(const char* file, Op op) {
    // The fragment may match anywhere in the path, so a database's name covers its -wal and -shm
    // too. Other files, and those without a name, leave the counts untouched.
    if (!fragment_.empty() && (!file || !std::strstr(file, fragment_.c_str()))) return Fault::None;
    ++calls_;
    Fault fault = Fault::None;
    // opCalls_ moves only for a matching operation. With failCall_ at 2, the calls seen at 0 and 1
    // pass, the one at 2 fails, and later ones pass again.
    if ((failOp_ == Op::Any || failOp_ == op) && opCalls_++ == failCall_) fault = Fault::Once;
    // Before the increment below, writes_ is still this write's own 0-based number.
    if ((op == Op::Write || op == Op::ShmGrow) && writes_ == killAtWrite_) raise(SIGKILL);
    // Compared with the running total, and by >=, so the fault lasts until Heal. It overrides a
    // Once fault that falls on the same write.
    if ((op == Op::Write || op == Op::ShmGrow) && writes_++ >= fullFromWrite_) fault = Fault::Full;
    if (fault != Fault::None) ++injected_;
    return fault;
}

}  // namespace scopatest
