#pragma once
// FaultVfs: an SQLite file system over the real one that fails the calls a test picks, as a
// failing or full disk would: one chosen call fails once with the error the operating system
// would give for it, or every write from a chosen one on fails as on a full disk. It counts
// the calls it sees, so that a test can run a session once to learn its length and then fail
// each call in turn. While it exists it is SQLite's default, so the code under test needs no
// hook at all.
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace scopatest {

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // The operations a fault can be aimed at; Any counts every call.
    enum class Op { Any, Open, Read, Write, Lock, ShmGrow, Other };

    // Only files whose name contains `fragment` are counted and failed (default: all).
    void OnlyFiles(const std::string& fragment) { fragment_ = fragment; }
    // The call-th call (0-based) of the operation fails once, with the operation's I/O error.
    void FailCall(uint64_t call, Op op = Op::Any);
    // The read-th read (0-based) fails once as a read that the disk fails with EIO does in
    // SQLite's own file system: with the code that SQLite reports as a malformed database.
    void FailReadAsEio(uint64_t read);
    // Every write from the n-th counted write on fails: the disk is full.
    void FillDiskAtWrite(uint64_t write);
    // The process kills itself with SIGKILL at the n-th counted write, before it is made: a
    // kill at that very point of a session.
    void KillAtWrite(uint64_t write) { killAtWrite_ = write; }
    void Heal();  // no more faults; the counts go on
    void ResetCounts();

    uint64_t calls() const { return calls_; }
    uint64_t writes() const { return writes_; }
    uint64_t injected() const { return injected_; }
    bool eio() const { return eio_; }

    // For the wrappers: whether this call, on this file, is to fail, and how. Writes and the
    // growth of the shared index count as writes.
    enum class Fault { None, Once, Full };
    Fault Check(const char* file, Op op);

    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_{};
    sqlite3_vfs* real_ = nullptr;
    std::string fragment_;
    uint64_t calls_ = 0, writes_ = 0, injected_ = 0;
    uint64_t opCalls_ = 0;  // calls of failOp_
    static constexpr uint64_t kNever = UINT64_MAX;
    uint64_t failCall_ = kNever, fullFromWrite_ = kNever, killAtWrite_ = kNever;
    Op failOp_ = Op::Any;
    bool eio_ = false;
};

}  // namespace scopatest
