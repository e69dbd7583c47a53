/*
 * Puts a second SQLite file system in front of the built-in "unix" one and passes its calls
 * through, except those the current fault refuses. The constructor fills the method table on first
 * use and registers it as the default, and the destructor takes it out again. Open lays the real
 * file behind a small header in the buffer SQLite provides, and later file calls reach it through
 * Inner. The table and the fault are globals shared by all instances, so destroying one also ends
 * the effect of another.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {
sqlite3_vfs* real = nullptr;
// Must outlive its registration, since SQLite links this very struct into its list instead of
// copying it.
sqlite3_vfs shim;
FaultVfs::Fault fault = FaultVfs::Fault::None;

// base has to stay the first member: SQLite sees only a sqlite3_file*, and Inner casts that
// pointer back.
struct ShimFile {
    sqlite3_file base;
    // Points into the same allocation, so there is nothing to free.
    sqlite3_file* inner;  // the real file, right after this struct
};

sqlite3_file* Inner(sqlite3_file* f) { return reinterpret_cast<ShimFile*>(f)->inner; }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    // The fault is looked up on each call, so Set also affects files that are already open.
    if (fault == FaultVfs::Fault::Unreadable) return SQLITE_IOERR_READ;
    return Inner(f)->pMethods->xRead(Inner(f), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    // Refused before the real file is touched, so its content stays as it was, even for a write
    // that would not make it grow.
    if (fault == FaultVfs::Fault::DiskFull) return SQLITE_FULL;
    if (fault == FaultVfs::Fault::ReadOnlyFolder) return SQLITE_READONLY;
    return Inner(f)->pMethods->xWrite(Inner(f), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Inner(f)->pMethods->xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (fault == FaultVfs::Fault::ReadOnlyFolder) return SQLITE_CANTOPEN;
    if (fault == FaultVfs::Fault::Unreadable) return SQLITE_IOERR_SHMOPEN;
    if (fault == FaultVfs::Fault::DiskFull && extend) {
        // A region already there maps as before; a new one needs room the disk does not have.
        const int rc = Inner(f)->pMethods->xShmMap(Inner(f), region, size, 0, out);
        // Without extend, a missing region comes back as SQLITE_OK with a null pointer, so the
        // code alone does not show that it is missing.
        if (rc != SQLITE_OK || *out) return rc;
        return SQLITE_IOERR_SHMSIZE;
    }
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    *out = nullptr;  // no memory mapping: every read goes through Read
    // SQLITE_OK with a null pointer makes SQLite fall back to xRead, where the Unreadable check
    // sits.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return SQLITE_OK; }

// Filled by position, so the order must match SQLite's struct. Version 3 is what announces Fetch
// and Unfetch.
const sqlite3_io_methods kMethods = {
    3,          Close,      Read,    Write,   Truncate,   Sync,     FileSize, Lock, Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ShimFile*>(f);
    // SQLite closes a file whose pMethods is set even when the open failed. It must be null before
    // the early return below, where no real file was opened.
    file->base.pMethods = nullptr;
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // A null name is a temporary file and passes through unchanged.
    if (fault == FaultVfs::Fault::ReadOnlyFolder && name && (flags & SQLITE_OPEN_READWRITE)) {
        int exists = 0;
        real->xAccess(real, name, SQLITE_ACCESS_EXISTS, &exists);
        if (!exists) return SQLITE_CANTOPEN;
        // An existing file opened with READWRITE and CREATE is opened with READONLY instead. Both
        // old flags must go, as they contradict the new one.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    // Tests the real file's methods and not rc: a failed open that still set them needs its xClose
    // call, which arrives through kMethods.
    if (file->inner->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (fault == FaultVfs::Fault::ReadOnlyFolder) return SQLITE_IOERR_DELETE;
    return real->xDelete(real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return real->xAccess(real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return real->xFullPathname(real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return real->xDlOpen(real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { real->xDlError(real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return real->xDlSym(real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return real->xRandomness(real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return real->xCurrentTime(real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return real->xGetLastError ? real->xGetLastError(real, n, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return real->xCurrentTimeInt64(real, out); }
}  // namespace

FaultVfs::FaultVfs() {
    // real doubles as the "already filled" mark, so later instances reuse the same table.
    if (!real) {
        real = sqlite3_vfs_find("unix");
        std::memset(&shim, 0, sizeof shim);
        shim.iVersion = 2;
        // SQLite allocates this many bytes for each file: the header plus the room the real file
        // system asks for, which Open finds at file + 1.
        shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
        shim.mxPathname = real->mxPathname;
        shim.zName = "courtside-fault";
        shim.xOpen = Open;
        shim.xDelete = Delete;
        shim.xAccess = Access;
        shim.xFullPathname = FullPathname;
        shim.xDlOpen = DlOpen;
        shim.xDlError = DlError;
        shim.xDlSym = DlSym;
        shim.xDlClose = DlClose;
        shim.xRandomness = Randomness;
        shim.xSleep = Sleep;
        shim.xCurrentTime = CurrentTime;
        shim.xGetLastError = GetLastError;
        shim.xCurrentTimeInt64 = CurrentTimeInt64;
    }
    fault = Fault::None;
    sqlite3_vfs_register(&shim, 1);
}

FaultVfs::~FaultVfs() {
    // Files still open through the shim keep using its methods, so they go back to plain
    // forwarding.
    fault = Fault::None;
    sqlite3_vfs_unregister(&shim);
}

void FaultVfs::Set(Fault f) { fault = f; }
