// The writer's lock of a resource file: one read-write storage at a time edits a file, so that
// two writers never silently lose each other's changes. Readers take no lock and are never
// held up.
//
// The lock is an exclusive flock on the resource file itself, held through a descriptor of
// its own. A save renames a new file over the old one, so the saving storage locks the new
// file before the rename (it is a scratch file, locked from birth) and adopts that lock after
// it; the named file is locked at every moment. A taker checks, after locking, that the name
// still names the file it locked, so a lock taken on a file just replaced is never believed.
// The lock goes with the descriptor, so a killed holder frees it. The holder is found in the
// kernel's lock table (/proc/locks) to say who holds a file.
#pragma once

#include <string>

class VSK_STORAGE_LOCK {
public:
    VSK_STORAGE_LOCK() = default;
    ~VSK_STORAGE_LOCK() { Release(); }
    VSK_STORAGE_LOCK(const VSK_STORAGE_LOCK&) = delete;
    VSK_STORAGE_LOCK& operator=(const VSK_STORAGE_LOCK&) = delete;

    // Takes the lock of the existing file `path` (links already resolved), releasing any
    // other lock held. 0; EBUSY when another holds it, its holder in Holder(); or an errno.
    int Take(const std::string& path);
    // Makes `lockedHandle`, a descriptor holding the flock of the resource file (a save's new
    // file, just renamed into place), the lock; the lock held before is released.
    void Adopt(int lockedHandle);
    void Release();

    // Whether this object holds the lock of the file `path` names now.
    bool Holds(const std::string& path) const;
    // The holder found by the last refused Take: "PROGRAM (process PID)", or "another program"
    // when the kernel does not say.
    const std::string& Holder() const { return holder; }

private:
    int handle = -1;
    std::string holder;
};
