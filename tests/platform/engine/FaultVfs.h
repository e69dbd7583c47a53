#pragma once
// An SQLite file system over the real one that fails the way a troubled disk does, so the
// preference store can be tested against a real file: a full disk (every write refused, no new
// shared-memory index), a read-only folder (files open read-only, nothing new can be created or
// deleted) or a disk that cannot be read. While one exists it is SQLite's default file system.
class FaultVfs {
public:
    enum class Fault { None, DiskFull, ReadOnlyFolder, Unreadable };

    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void Set(Fault fault);
};
