// Storage files: a small file system of directories and objects inside one host file.
//
// VSK_STORAGE_READ_ONLY opens a storage file for reading; VSK_STORAGE reads and writes it
// through a private working file and only touches the named file in Save and SaveAs. Both own
// the block cache, the open-inode table shared by every object stream, and the current
// directory. Moving the bytes of one object is the object stream's job (storage/object.hpp);
// listings are VSK_STORAGE_DIRECTORY (storage/directory.hpp). The byte layout is
// storage/FORMAT.md, which also lists the invariants the code keeps.
#pragma once

#include "storage/block_owners.hpp"
#include "storage/file_read.hpp"
#include "storage/format.hpp"
#include "storage/name_index.hpp"
#include "storage/storage_lock.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class VSK_STORAGE;
class VSK_STORAGE_DIRECTORY;
class VSK_STORAGE_OBJECT_READ_ONLY;

// Open modes, shared by storages and object streams.
constexpr int STORAGE_READ = 0x01;
constexpr int STORAGE_WRITE = 0x02;
constexpr int STORAGE_CREATE = 0x04;
constexpr int STORAGE_OPEN_OR_CREATE = 0x08;
constexpr int STORAGE_TEMPORARY = 0x10;
constexpr int STORAGE_MEMORY = 0x20;

// Error codes of storages and object streams. Any other non-zero value is the host's errno.
enum VSK_STORAGE_ERROR : int {
    VSK_ERROR_NOT_FOUND = 1,
    VSK_ERROR_NOT_OPEN = 4,
    VSK_ERROR_NO_MEMORY = 5,
    VSK_ERROR_NOT_PERMITTED = 6,
    VSK_ERROR_INVALID = 9,
    VSK_ERROR_LIMIT = 14,
};

// What FileStatus and ObjectStatus report.
struct VSK_STATUS {
    std::uint32_t size = 0;
    std::uint32_t createTime = 0;
    std::uint32_t modifyTime = 0;
    std::uint16_t linkWord = 0;
    std::uint16_t wordA = 0; // file: the open counter; object: reserved word 1
    std::uint16_t wordB = 0; // file: 0; object: reserved word 2
    std::uint32_t inodeNumber = 0;
};

// The clock of every time stamp the storage writes: seconds since 1970, rounded. Tests set a
// fixed value to compare files byte for byte; 0 restores the real clock.
std::uint32_t VSK_StorageNow();
void VSK_SetStorageClock(std::uint32_t fixedSeconds);

class VSK_STORAGE_READ_ONLY {
public:
    // Finds fileName (directly, then along UI_PATH::searchPath) and opens it for reading.
    // On failure `error` is set and the object is inert but safe to destroy.
    explicit VSK_STORAGE_READ_ONLY(const char* fileName);
    virtual ~VSK_STORAGE_READ_ONLY();
    VSK_STORAGE_READ_ONLY(const VSK_STORAGE_READ_ONLY&) = delete;
    VSK_STORAGE_READ_ONLY& operator=(const VSK_STORAGE_READ_ONLY&) = delete;

    // 0, or the first failure. Every operation refuses to run while it is set; callers clear it.
    int error = 0;

    // ---- navigation and queries

    int ChangeDirectory(const char* path);
    int CurrentDirectory(char* buffer, int size);
    const char* FirstObjectMatching(const char* pattern);
    const char* NextObjectMatching();
    const char* FirstObjectWithID(std::uint16_t objectID);
    const char* NextObjectWithID();
    VSK_STORAGE_DIRECTORY* OpenDirectoryListing(const char* path);
    const VSK_STATUS* FileStatus();
    int FormatVersion() const;

    int Flags() const { return flags; }
    bool IsMemoryOnly() const { return (flags & STORAGE_MEMORY) != 0; }
    const std::string& HostDirectory() const { return hostDirectory; }
    const std::string& HostFileName() const { return hostFileName; }
    std::string HostPath() const;

    // ---- low level: what object streams build on

    virtual std::uint16_t AllocateBlock();
    virtual std::uint16_t AllocateInodeCluster(std::int32_t firstInode);
    virtual VSK_STORAGE_OBJECT_READ_ONLY* NewObjectStream();
    virtual int TransferInode(std::uint32_t inodeNumber, VSK_INODE& record, int direction);
    virtual int WriteAt(std::uint64_t offset, const void* buffer, std::size_t length);
    // The read-write storage behind this one, or null when it is read-only.
    virtual VSK_STORAGE* Writable() { return nullptr; }

    std::uint8_t* GetBlock(std::uint16_t blockNumber);
    void ReleaseBlock(std::uint8_t* block, bool changed);
    bool IsCached(std::uint16_t blockNumber) const;
    int ReadAt(std::uint64_t offset, void* buffer, std::size_t length);
    // Blocks in the host file, the superblock included; block numbers must stay below it.
    std::uint32_t FileBlocks() const { return fileBlocks; }

    int FindOpenInode(std::uint32_t inodeNumber);
    int AddOpenInode();
    VSK_STORAGE_OBJECT_READ_ONLY* WalkPath(const char* path, bool stopBeforeLast);
    // Walks all but the last component. `directory` receives the current directory stream
    // (not to be deleted) or a new stream the caller deletes; see OwnsDirectory.
    int ResolveObjectPath(const char* path, VSK_STORAGE_OBJECT_READ_ONLY** directory,
                          std::string* leafName);
    bool OwnsDirectory(const VSK_STORAGE_OBJECT_READ_ONLY* directory) const {
        return directory != currentDirectory;
    }

    static constexpr int CACHE_SLOTS = 32;
    static constexpr int INODE_TABLE_STEP = 5;

protected:
    friend class VSK_STORAGE_OBJECT_READ_ONLY;
    friend class VSK_STORAGE_OBJECT;
    friend class VSK_STORAGE_DIRECTORY;

    // One row of the open-inode table: every stream open on an inode shares it.
    struct OpenInode {
        int useCount = 0;     // <= 0: the row is free
        bool dirty = false;   // object data changed: modification time moves at close
        bool changed = false; // inode fields changed (links, size): written at close
        std::uint32_t inodeNumber = 0;
        VSK_INODE inode;
        std::uint16_t reserved1 = 0;
        std::uint16_t reserved2 = 0;
    };

    struct CacheSlot {
        std::uint8_t data[vesk::format::BLOCK_SIZE] = {};
        std::uint16_t blockNumber = 0; // 0: empty
        bool dirty = false;
        bool pinned = false;
    };

    // Constructor for VSK_STORAGE: opening is done by the derived class.
    VSK_STORAGE_READ_ONLY(const char* fileName, int openFlags, bool deferOpen);

    // ---- opening
    bool FindFile();       // resolves hostDirectory/hostFileName; true when the file exists
    int OpenNamedFile();   // read-only, into fileHandle
    int CountFileBlocks(); // fileBlocks from the length of fileHandle's file; 0 or errno
    int CheckSuperblock();
    void StartTables();
    int OpenRoot();

    // ---- inode table
    // Registers inode n (sharing a row already open) and returns the row, or -1 with `error`.
    int OpenInodeRow(std::uint32_t inodeNumber, std::uint16_t reserved1 = 0,
                     std::uint16_t reserved2 = 0);
    // Drops one use of a row; the last user writes a changed inode back.
    void CloseInodeRow(int row);
    // The row holding inode n open, or null when no stream has it.
    OpenInode* OpenRowOf(std::uint32_t inodeNumber);
    int InodeOffset(std::uint32_t inodeNumber, std::uint64_t* offset);
    std::uint16_t ClusterBlock(int clusterIndex);

    // ---- directories
    // A new stream of this storage's kind on an open-inode row, in `mode`.
    VSK_STORAGE_OBJECT_READ_ONLY* StreamOnRow(int row, int mode);
    VSK_STORAGE_OBJECT_READ_ONLY* OpenDirectoryInode(std::uint32_t inodeNumber, int mode);
    // Reads the whole of a directory's entries into `bytes`.
    int ReadDirectory(VSK_STORAGE_OBJECT_READ_ONLY* directory, std::vector<std::uint8_t>& bytes);
    // 1 when `name` is in `directory` (entry, offset and length filled), 0 when not, -1 on error.
    // Answers from the directory's name index (storage/name_index.hpp), building it on a miss.
    int LookupEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const char* name,
                    VSK_DIRECTORY_ENTRY* entry, std::uint32_t* offset = nullptr,
                    int* length = nullptr);
    const char* ScanDirectory();
    // Decodes the entry at `offset` of `directory`: 1, 0 when none starts there, -1 on error.
    int ReadEntryAt(VSK_STORAGE_OBJECT_READ_ONLY* directory, std::uint32_t offset,
                    VSK_DIRECTORY_ENTRY* entry, int* length);

    // ---- cache
    CacheSlot* FindSlot(std::uint16_t blockNumber);
    void MoveToFront(int slot);
    // Writes the dirty slot and the dirty, unpinned slots of the blocks next to it, one run of
    // consecutive block numbers, with one write; they are clean afterwards. 0, or -1 with
    // `error`.
    int WriteRun(CacheSlot& slot);
    // The least recently used slot that may go, moved to the front and emptied (its dirty
    // block written back first); null with `error` when every slot is held.
    CacheSlot* TakeVictim();
    // Gives a block just appended to the file a dirty slot holding `image` (null: zeros)
    // instead of writing it: the block reaches the file when it is evicted or flushed.
    // 0, or -1 with `error`.
    int CacheNewBlock(std::uint16_t blockNumber, const std::uint8_t* image = nullptr);

    int flags = 0;
    int fileHandle = -1;
    std::string hostDirectory;
    std::string hostFileName;
    bool modified = false;
    std::uint8_t superblock[vesk::format::BLOCK_SIZE] = {};
    std::uint32_t fileBlocks = 0;

    std::vector<OpenInode> openInodes;
    // Where names lie in recently searched directories; LookupEntry's shortcut.
    VSK_NAME_INDEX nameIndex;
    VSK_STORAGE_OBJECT_READ_ONLY* currentDirectory = nullptr;

    std::unique_ptr<CacheSlot[]> cache;
    // Reads of the file through a window (storage/file_read.hpp); null for a read-write
    // storage, whose working file changes under its reads.
    std::unique_ptr<VSK_READ_AHEAD> readAhead;
    // WriteRun joins a run of slots here: CACHE_SLOTS blocks.
    std::unique_ptr<std::uint8_t[]> runBuffer;
    int cacheOrder[CACHE_SLOTS] = {}; // slot indexes, most recently used first

    // Directory scans: per storage, so two storages never disturb each other's scan.
    std::uint32_t scanPosition = 0;
    std::string scanPattern;
    std::uint16_t scanObjectID = 0;
    bool scanByID = false;
    VSK_DIRECTORY_ENTRY scanEntry;
    VSK_STATUS status;
};

class VSK_STORAGE : public VSK_STORAGE_READ_ONLY {
public:
    VSK_STORAGE(const char* fileName, int flags);
    ~VSK_STORAGE() override;

    // ---- changes
    int MakeDirectory(const char* path);
    int RemoveDirectory(const char* path);
    int RemoveObject(const char* path);
    int RenameObject(const char* oldName, const char* newName);
    int LinkObject(const char* existingPath, const char* newPath);
    int Flush();
    int Save(int backups);
    int SaveAs(const char* fileName, int backups);

    static constexpr int MAX_BACKUPS = 9;

    // Only one read-write storage at a time edits a host file (storage_lock.hpp): opening an
    // existing file for writing, or saving to a file, takes its writer's lock and keeps it while
    // the storage lives. When another holds it, `error` is EBUSY and this names the holder.
    const std::string& WriterLockHolder() const {
        return lockHolder.empty() ? writerLock.Holder() : lockHolder;
    }

    // ---- low level
    std::uint16_t AllocateBlock() override;
    std::uint16_t AllocateInodeCluster(std::int32_t firstInode) override;
    VSK_STORAGE_OBJECT_READ_ONLY* NewObjectStream() override;
    int TransferInode(std::uint32_t inodeNumber, VSK_INODE& record, int direction) override;
    int WriteAt(std::uint64_t offset, const void* buffer, std::size_t length) override;
    VSK_STORAGE* Writable() override { return (flags & STORAGE_WRITE) ? this : nullptr; }

    // Every write through a block number, and every block freed or taken from the free list,
    // is first checked against the ownership map (storage/block_owners.hpp). A block that is
    // not `owner`'s is refused: false, error 9, and the storage saves nothing from then on, so
    // that a damaged file is never made worse.
    bool MayWrite(std::uint16_t block, VSK_BLOCK_OWNERS::OWNER owner);
    // Records a block just allocated as `owner`'s.
    void ClaimBlock(std::uint16_t block, VSK_BLOCK_OWNERS::OWNER owner) {
        blockOwners.Set(block, owner);
    }

    // Returns the inode number through `inodeNumber`; -1 with `error` on failure.
    int AllocateInode(std::uint32_t* inodeNumber);
    // Enters a freshly allocated inode in the open-inode table; its row, or -1.
    int RegisterNewInode(std::uint32_t inodeNumber, const VSK_INODE& inode);
    void FreeBlock(std::uint16_t blockNumber);

    // Appends `entry` to `directory`. Used by object creation and linking.
    int AppendEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const VSK_DIRECTORY_ENTRY& entry);
    // Removes the entry `name` of `directory` when no stream holds its object open; frees the
    // object when that was its last link. 0, -1 with `error`, or -1 with `error` 0 when open.
    int RemoveEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const char* name);

private:
    void Open();
    // The one cluster of a memory-only storage, its inodes free and chained in order.
    void StartMemoryInodes();
    void DiscardWorkingFile();
    int CreateWorkingFile();
    int CopyNamedFileIn();
    // Maps who owns each block of the file just copied in; 0, or -1 with `error`.
    int MapBlockOwners();
    int RemoveEntryBytes(VSK_STORAGE_OBJECT_READ_ONLY* directory, std::uint32_t offset, int length);
    // The blocks of inode `inodeNumber` in the order they are freed (data blocks before the
    // indirect blocks naming them), each checked to be the inode's own, and the head of the
    // free-block list they go to checked too. 0, or -1 refused.
    int OwnBlocks(std::uint32_t inodeNumber, const VSK_INODE& inode,
                  std::vector<std::uint16_t>* blocks);
    // Refuses a write through a block that is not the writer's: error 9, no save from now on.
    bool Refuse();
    // The block holding inode n's record is a cluster's (MayWrite).
    bool MayWriteInode(std::uint32_t inodeNumber);
    int AdjustLinks(std::uint32_t inodeNumber, int delta);
    // A new entry `leaf` may go into `directory` (null when its path did not resolve): the name
    // is valid and not taken. 0, or -1 with `error` set.
    int CheckNewEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const std::string& leaf);
    // Refuses changes without STORAGE_WRITE, and anything while `error` is set.
    bool CanChange();
    // The writer's lock of `path`: 0, or -1 with `error` set.
    int TakeWriterLock(const std::string& path);
    void RotateBackups(const std::string& target, int backups);
    int SaveTo(const std::string& target, int backups);

    std::string workingFile;
    // Set until the first successful Save of this storage and again by SaveAs: backups rotate
    // once per editing session, so they hold the versions from before it.
    bool saveAs = true;
    std::unique_ptr<std::uint8_t[]> memoryInodes;
    std::uint32_t memoryBlocksUsed = 0;
    VSK_BLOCK_OWNERS blockOwners;
    // The blocks a removal frees (OwnBlocks), kept to spare an allocation per removal.
    std::vector<std::uint16_t> freeing;
    // Set by the first refused write: the working file may then hold a change made in part,
    // and the named file must not receive it.
    bool refusedWrite = false;
    VSK_STORAGE_LOCK writerLock;
    std::string lockHolder; // who held the file a save was refused
    // Set when STORAGE_OPEN_OR_CREATE found no file: until the first save makes it, a file of
    // that name that appears meanwhile is another writer's new file, never replaced (EEXIST).
    bool mustMakeFile = false;
};
