// Changing the tree of a writable storage: directories made and removed, objects removed,
// renamed and linked, entries appended and taken out of directories, and Flush.
#include "storage/directory_cursor.hpp"

#include <cstring>
#include <vector>

using namespace vesk::format;

namespace {
// These are the two entries MakeDirectory puts into a directory itself. Removing, renaming or
// linking them is refused, and RemoveDirectory treats a directory holding nothing else as empty.
bool IsDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// The name rules of every entry a change adds: not empty, at most 64 characters.
int CheckNewName(const std::string& name) {
    // The code is returned and not stored, so the caller has to put it into `error`.
    if (name.empty())
        return VSK_ERROR_INVALID;
    if (name.size() > static_cast<std::size_t>(MAX_NAME_LENGTH))
        return VSK_ERROR_LIMIT;
    return 0;
}

// The copy takes the terminating zero too and checks no length, so `name` must have passed
// CheckNewName or be one of the short dot names.
VSK_DIRECTORY_ENTRY MakeEntry(std::uint32_t inodeNumber, std::uint16_t objectID,
                              const std::string& name) {
    VSK_DIRECTORY_ENTRY entry;
    entry.inodeNumber = inodeNumber;
    entry.objectID = objectID;
    std::memcpy(entry.name, name.c_str(), name.size() + 1);
    return entry;
}

// Owns a directory stream from ResolveObjectPath unless it is the current directory.
class ResolvedPath {
public:
    // A null path leaves `ok` false and `directory` null without touching `error`; MakeDirectory
    // relies on this for the root, and other callers supply their own error code.
    ResolvedPath(VSK_STORAGE_READ_ONLY& owner, const char* path) : storage(owner) {
        ok = path && owner.ResolveObjectPath(path, &directory, &leaf) == 0;
    }
    // The test is on `directory`, not `ok`, so a stream left behind by a failed resolve is freed
    // as well.
    ~ResolvedPath() {
        if (directory && storage.OwnsDirectory(directory))
            delete directory;
    }
    // A copy would delete the same stream a second time.
    ResolvedPath(const ResolvedPath&) = delete;
    ResolvedPath& operator=(const ResolvedPath&) = delete;

    VSK_STORAGE_READ_ONLY& storage;
    VSK_STORAGE_OBJECT_READ_ONLY* directory = nullptr;
    std::string leaf;
    bool ok = false;
};
} // namespace

// An earlier error blocks every change that starts here until it is cleared, and it is kept as the
// reported one.
bool VSK_STORAGE::CanChange() {
    if (error)
        return false;
    if (!(flags & STORAGE_WRITE)) {
        error = VSK_ERROR_NOT_PERMITTED;
        return false;
    }
    return true;
}

// Returns 0 only when `leaf` is a valid name still free in `directory`. A null directory stands
// for a path that did not resolve; an error already set by resolving is kept.
int VSK_STORAGE::CheckNewEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const std::string& leaf) {
    if (!directory) {
        if (!error)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    if (const int bad = CheckNewName(leaf)) {
        error = bad;
        return -1;
    }
    // The lookup has three outcomes: 1 is a name already taken, 0 a free one, and anything else a
    // failed lookup, whose `error` is left as it is.
    const int found = LookupEntry(directory, leaf.c_str(), nullptr);
    if (found == 1)
        error = VSK_ERROR_NOT_PERMITTED;
    return found == 0 ? 0 : -1;
}

// ---- entries

int VSK_STORAGE::AppendEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory,
                             const VSK_DIRECTORY_ENTRY& entry) {
    std::uint8_t bytes[6 + 6 + 2 + MAX_NAME_LENGTH];
    const int size = EncodeEntry(entry, bytes);
    // The stream may be the current directory or one the caller goes on using, so its position is
    // put back after the write at the end.
    const std::uint32_t saved = directory->position;
    const std::uint32_t sizeBefore = directory->Size();
    directory->position = sizeBefore;
    const int written = directory->TransferBytes(bytes, size, 1);
    directory->position = saved;
    // After a short write the index can no longer be matched to the directory, so it is dropped.
    // The stream's error moves to the storage and is cleared on the stream.
    if (written != size) {
        nameIndex.Drop(directory->InodeNumber());
        error = directory->error ? directory->error : VSK_ERROR_NOT_PERMITTED;
        directory->error = 0;
        return -1;
    }
    // `sizeBefore` is also the offset at which the new entry starts.
    nameIndex.Appended(directory->InodeNumber(), sizeBefore, entry.name, directory->Size());
    return 0;
}

// With a size of 100 and an entry of 20 bytes at offset 40, the 40 bytes from 60 on are copied to
// 40 and the size becomes 80. Offset and length must come from a lookup in the unchanged
// directory: an end beyond the size would make the unsigned tail length wrap.
int VSK_STORAGE::RemoveEntryBytes(VSK_STORAGE_OBJECT_READ_ONLY* directory, std::uint32_t offset,
                                  int length) {
    // The later entries move down over the removed one; the directory keeps its blocks.
    const std::uint32_t size = directory->Size();
    const std::uint32_t tailStart = offset + static_cast<std::uint32_t>(length);
    std::vector<std::uint8_t> tail(size - tailStart);
    const std::uint32_t saved = directory->position;
    bool ok = true;
    // The last entry has no tail, so removing it only shrinks the size.
    if (!tail.empty()) {
        directory->position = tailStart;
        ok = directory->TransferBytes(tail.data(), static_cast<int>(tail.size()), 0) ==
             static_cast<int>(tail.size());
        directory->position = offset;
        ok = ok && directory->TransferBytes(tail.data(), static_cast<int>(tail.size()), 1) ==
                       static_cast<int>(tail.size());
    }
    directory->position = saved;
    if (!ok) {
        nameIndex.Drop(directory->InodeNumber());
        error = directory->error ? directory->error : VSK_ERROR_INVALID;
        directory->error = 0;
        return -1;
    }
    nameIndex.Removed(directory->InodeNumber(), size, offset, static_cast<std::uint32_t>(length));
    // The size lives in the row shared by the streams open on this inode, so they all see the
    // shorter directory. `dirty` makes CloseInodeRow stamp the modify time and write the inode
    // back.
    auto& row = openInodes[static_cast<std::size_t>(directory->row)];
    row.inode.size = size - static_cast<std::uint32_t>(length);
    row.dirty = true;
    modified = true;
    return 0;
}

// Takes one name away and, with the last link, the object itself. RemoveDirectory ends here too,
// after turning the directory into a plain object with one link.
int VSK_STORAGE::RemoveEntry(VSK_STORAGE_OBJECT_READ_ONLY* directory, const char* name) {
    VSK_DIRECTORY_ENTRY entry;
    std::uint32_t offset = 0;
    int length = 0;
    const int found = LookupEntry(directory, name, &entry, &offset, &length);
    if (found != 1) {
        if (found == 0)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    if (IsDotEntry(entry.name)) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    // An open row holds its own copy of the inode, and writing that back later would overwrite the
    // record changed below.
    if (OpenRowOf(entry.inodeNumber))
        return -1; // open in some stream: refused, `error` stays as it was
    VSK_INODE inode;
    if (TransferInode(entry.inodeNumber, inode, 0) != 0)
        return -1;
    if (inode.IsDirectory()) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    // A count of 0 cannot belong to an inode that an entry still names, and lowering it would go
    // below zero.
    if (inode.LinkCount() == 0) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    // Everything the removal will write through is checked before anything changes: the
    // inode's record and, with the last link, every block it frees.
    freeing.clear();
    if (!MayWriteInode(entry.inodeNumber) ||
        (inode.LinkCount() == 1 && OwnBlocks(entry.inodeNumber, inode, &freeing) != 0))
        return -1;
    // The inode is still untouched here, so if this fails its link count and blocks stay as they
    // were.
    if (RemoveEntryBytes(directory, offset, length) != 0)
        return -1;
    inode.SetLinkCount(inode.LinkCount() - 1);
    if (inode.LinkCount() == 0) {
        // A removed directory's inode number comes back for something else.
        nameIndex.Drop(entry.inodeNumber);
        for (const std::uint16_t block : freeing)
            FreeBlock(block);
        // The inode becomes the new head of the free list: with head 7 and inode 12 removed, 12
        // points to 7 and the head becomes 12.
        inode.nextFree = FreeInodeHead(superblock);
        SetFreeInodeHead(superblock, entry.inodeNumber);
    }
    if (TransferInode(entry.inodeNumber, inode, 1) != 0) {
        error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    return 0;
}

// ---- directories

int VSK_STORAGE::MakeDirectory(const char* path) {
    if (!CanChange())
        return -1;
    if (!path) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    // "~" on a storage without a root yet makes the root itself, as inode 0.
    const bool root = !currentDirectory && std::strcmp(path, "~") == 0;
    // For the root there is no parent to resolve and no directory in which the name could be
    // taken, so both steps are skipped.
    ResolvedPath parent(*this, root ? nullptr : path);
    if (!root && CheckNewEntry(parent.ok ? parent.directory : nullptr, parent.leaf) != 0)
        return -1;
    std::uint32_t inodeNumber = 0;
    if (AllocateInode(&inodeNumber) != 0)
        return -1;
    const std::uint32_t now = VSK_StorageNow();
    VSK_INODE inode;
    inode.SetLinkCount(1);
    inode.createTime = inode.modifyTime = now;
    Put32(superblock + SB_MODIFIED, now);
    modified = false;

    VSK_STORAGE_OBJECT_READ_ONLY* made =
        StreamOnRow(RegisterNewInode(inodeNumber, inode), STORAGE_WRITE);
    // The root's stream stays open as the current directory, which is why it is not deleted at the
    // end.
    if (!currentDirectory)
        currentDirectory = made;
    // The root is its own parent: both its dot entries name inode 0.
    const std::uint32_t parentInode = root ? 0 : parent.directory->InodeNumber();
    int result = AppendEntry(made, MakeEntry(inodeNumber, 0, "."));
    if (result == 0 && !root) {
        result = AppendEntry(parent.directory, MakeEntry(inodeNumber, 0, parent.leaf));
        if (result == 0)
            result = AdjustLinks(parentInode, +1);
    }
    if (result == 0)
        result = AppendEntry(made, MakeEntry(parentInode, 0, ".."));
    auto& row = openInodes[static_cast<std::size_t>(made->row)];
    // One link is for the entry in the parent and one for "."; each subdirectory adds another
    // through AdjustLinks, so a directory with one subdirectory has 3. RemoveDirectory depends on
    // this count. The row is fetched by index because AddOpenInode can move the table.
    row.inode.SetLinkCount(2);
    row.inode.linkWord |= LINK_DIRECTORY;
    row.changed = true;
    if (made != currentDirectory)
        delete made;
    return result;
}

int VSK_STORAGE::RemoveDirectory(const char* path) {
    if (!CanChange())
        return -1;
    ResolvedPath at(*this, path);
    if (!at.ok) {
        if (!error)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    VSK_DIRECTORY_ENTRY entry;
    const int found = LookupEntry(at.directory, at.leaf.c_str(), &entry);
    if (found != 1) {
        if (found == 0)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    if (IsDotEntry(entry.name))
        return -1;
    if (OpenRowOf(entry.inodeNumber))
        return -1; // open, or the current directory: refused, `error` unchanged
    VSK_INODE inode;
    if (TransferInode(entry.inodeNumber, inode, 0) != 0)
        return -1;
    if (inode.linkWord != (LINK_DIRECTORY | 2))
        return -1; // has subdirectories, or is not a directory
    {
        // Objects left inside would lose their only entry and their space for good.
        VSK_STORAGE_OBJECT_READ_ONLY* doomed = OpenDirectoryInode(entry.inodeNumber, STORAGE_WRITE);
        if (!doomed)
            return -1;
        VSK_DIRECTORY_CURSOR cursor(doomed);
        VSK_DIRECTORY_ENTRY inside;
        bool empty = true;
        // A failed read also ends the loop, with `empty` still true, so the cursor's error has to
        // be tested separately.
        while (empty && cursor.Next(inside) == 1)
            empty = IsDotEntry(inside.name);
        // The stream must be closed before RemoveEntry, which refuses an inode with an open row.
        delete doomed;
        if (!empty || cursor.Error()) {
            if (cursor.Error())
                error = cursor.Error();
            return -1;
        }
    }
    // This clears the directory flag and leaves one link, so RemoveEntry accepts the inode and
    // frees it. It has to be written out because RemoveEntry reads the record again. The parent
    // loses the link that ".." stood for.
    inode.linkWord = 1;
    if (TransferInode(entry.inodeNumber, inode, 1) != 0 ||
        AdjustLinks(at.directory->InodeNumber(), -1) != 0)
        return -1;
    return RemoveEntry(at.directory, at.leaf.c_str());
}

// ---- objects

int VSK_STORAGE::RemoveObject(const char* path) {
    if (!CanChange())
        return -1;
    ResolvedPath at(*this, path);
    if (!at.ok) {
        if (!error)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    // Directories are refused inside RemoveEntry; they have to go through RemoveDirectory.
    return RemoveEntry(at.directory, at.leaf.c_str());
}

int VSK_STORAGE::RenameObject(const char* oldName, const char* newName) {
    if (!CanChange())
        return -1;
    if (!oldName || !newName) {
        error = VSK_ERROR_INVALID;
        return -1;
    }
    if (const int bad = CheckNewName(newName)) {
        error = bad;
        return -1;
    }
    VSK_DIRECTORY_ENTRY entry;
    std::uint32_t offset = 0;
    int length = 0;
    // Both names are looked up in the current directory, not resolved as paths. The new one must
    // be free, so renaming an object to its own name is refused.
    int found = LookupEntry(currentDirectory, newName, nullptr);
    if (found != 0) {
        if (found == 1)
            error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    found = LookupEntry(currentDirectory, oldName, &entry, &offset, &length);
    if (found != 1) {
        if (found == 0)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    if (IsDotEntry(entry.name) || IsDotEntry(newName)) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    if (OpenRowOf(entry.inodeNumber))
        return -1;
    if (RemoveEntryBytes(currentDirectory, offset, length) != 0)
        return -1;
    // Inode number and object ID are kept, so the link count needs no change; the entry just moves
    // to the end of the directory.
    std::memcpy(entry.name, newName, std::strlen(newName) + 1);
    return AppendEntry(currentDirectory, entry);
}

int VSK_STORAGE::LinkObject(const char* existingPath, const char* newPath) {
    if (!CanChange())
        return -1;
    ResolvedPath from(*this, existingPath);
    VSK_DIRECTORY_ENTRY entry;
    if (!from.ok || LookupEntry(from.directory, from.leaf.c_str(), &entry) != 1) {
        if (!error)
            error = VSK_ERROR_NOT_FOUND;
        return -1;
    }
    VSK_INODE inode;
    // While the inode is open, its row may be newer than the stored record.
    if (const OpenInode* open = OpenRowOf(entry.inodeNumber))
        inode = open->inode;
    else if (TransferInode(entry.inodeNumber, inode, 0) != 0)
        return -1;
    if (inode.IsDirectory() || IsDotEntry(entry.name)) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    ResolvedPath to(*this, newPath);
    if (CheckNewEntry(to.ok ? to.directory : nullptr, to.leaf) != 0)
        return -1;
    std::memcpy(entry.name, to.leaf.c_str(), to.leaf.size() + 1);
    // The count goes up before the entry exists, so a failure in between cannot leave an entry the
    // count does not cover.
    if (AdjustLinks(entry.inodeNumber, +1) != 0)
        return -1;
    return AppendEntry(to.directory, entry);
}

// ---- flushing

int VSK_STORAGE::Flush() {
    if (error)
        return -1;
    if (!(flags & STORAGE_WRITE) || (flags & (STORAGE_TEMPORARY | STORAGE_MEMORY))) {
        error = VSK_ERROR_NOT_PERMITTED;
        return -1;
    }
    // The open inodes first: they are written into their cached blocks, which the loop
    // below then writes out.
    for (auto& row : openInodes) {
        if (row.useCount <= 0)
            continue;
        // `dirty` stays set, so the last close still stamps the modify time.
        if (TransferInode(row.inodeNumber, row.inode, 1) != 0)
            return -1;
        row.changed = false;
    }
    // WriteRun clears `dirty` on the whole run: with blocks 5, 6 and 7 dirty and unpinned, the
    // first call writes all three and the loop passes over the other two.
    for (int i = 0; i < CACHE_SLOTS; ++i)
        if (cache[i].dirty && WriteRun(cache[i]) != 0)
            return -1;
    // GetBlock refuses block 0, so the superblock is written from its own buffer, after the blocks
    // it refers to.
    if (WriteAt(0, superblock, BLOCK_SIZE) != 0)
        return -1;
    return 0;
}
