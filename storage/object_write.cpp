// Writing object streams: opening or creating an object, typed writes and time stamps.
#include "storage/object.hpp"

#include <cstring>

using namespace vesk::format;

VSK_STORAGE_OBJECT::VSK_STORAGE_OBJECT() = default;

// A constructor cannot return a failure, so every step that fails sets or takes over an error and
// leaves before Attach. STORAGE_CREATE replaces an object of that name, STORAGE_OPEN_OR_CREATE
// opens it or makes a new one, and with neither flag a missing object ends in VSK_ERROR_NOT_FOUND.
VSK_STORAGE_OBJECT::VSK_STORAGE_OBJECT(VSK_STORAGE_READ_ONLY* owner, const char* path,
                                       std::uint16_t id, int openMode) {
    mode = openMode;
    if (!BeginOpen(owner, path))
        return;
    VSK_STORAGE* writable = owner->Writable();
    const bool creating = (openMode & STORAGE_CREATE) != 0;
    const bool mayCreate = creating || (openMode & STORAGE_OPEN_OR_CREATE);
    // On a read-only storage only STORAGE_CREATE is refused at once. STORAGE_OPEN_OR_CREATE goes
    // on, because the object may already exist, and a request to write is turned into reading
    // instead of being refused.
    if (!writable) {
        if (creating) {
            error = VSK_ERROR_NOT_PERMITTED;
            return;
        }
        mode = (mode | STORAGE_READ) & ~STORAGE_WRITE;
    }

    VSK_STORAGE_OBJECT_READ_ONLY* directory = nullptr;
    std::string leaf;
    if (owner->ResolveObjectPath(path, &directory, &leaf) != 0) {
        TakeStorageError();
        return;
    }
    // Releases the directory stream on every way out of the constructor.
    struct DirectoryGuard {
        VSK_STORAGE_READ_ONLY* owner;
        VSK_STORAGE_OBJECT_READ_ONLY* directory;
        ~DirectoryGuard() {
            if (owner->OwnsDirectory(directory))
                delete directory;
        }
    } guard{owner, directory};

    VSK_DIRECTORY_ENTRY entry;
    // Three answers matter here: negative for a failure, 1 for a name that exists, 0 for one that
    // does not.
    int found = owner->LookupEntry(directory, leaf.c_str(), &entry);
    if (found < 0) {
        TakeStorageError();
        return;
    }
    // `writable` is not null here, since STORAGE_CREATE on a read-only storage has already left
    // above.
    if (found == 1 && creating) {
        // Replacing an object that another stream holds open would pull its blocks from under
        // that stream: refuse, and leave the object as it is.
        if (writable->RemoveEntry(directory, leaf.c_str()) != 0) {
            // The storage's error moves to this object and is cleared there, so the refusal is
            // reported by the stream that met it.
            error = owner->error ? owner->error : VSK_ERROR_NOT_PERMITTED;
            owner->error = 0;
            return;
        }
        // With the old entry gone, the code below makes a new object just as for a name that never
        // existed.
        found = 0;
    }

    int opened = -1;
    if (found == 0) {
        if (!mayCreate) {
            error = VSK_ERROR_NOT_FOUND;
            return;
        }
        // Reached with STORAGE_OPEN_OR_CREATE when the object is missing from a read-only storage.
        if (!writable) {
            error = VSK_ERROR_NOT_PERMITTED;
            return;
        }
        // Checked before AllocateInode, so a refused name costs no inode. The limit also bounds
        // the memcpy below, which copies the terminating zero too.
        if (leaf.empty() || leaf.size() > static_cast<std::size_t>(MAX_NAME_LENGTH)) {
            error = leaf.empty() ? VSK_ERROR_INVALID : VSK_ERROR_LIMIT;
            return;
        }
        mode |= STORAGE_WRITE;
        std::uint32_t inodeNumber = 0;
        if (writable->AllocateInode(&inodeNumber) != 0) {
            TakeStorageError();
            return;
        }
        // Starts from a fresh entry, so nothing LookupEntry may have left in it reaches the
        // directory.
        entry = VSK_DIRECTORY_ENTRY{};
        entry.inodeNumber = inodeNumber;
        entry.objectID = id;
        std::memcpy(entry.name, leaf.c_str(), leaf.size() + 1);
        const std::uint32_t now = VSK_StorageNow();
        VSK_INODE inode;
        inode.SetLinkCount(1);
        inode.createTime = inode.modifyTime = now;
        // The inode is registered before its entry is appended, so the directory does not name an
        // inode that failed to register. If the append fails, the row opened here is closed again.
        opened = writable->RegisterNewInode(inodeNumber, inode);
        if (opened < 0 || writable->AppendEntry(directory, entry) != 0) {
            if (opened >= 0)
                owner->CloseInodeRow(opened);
            TakeStorageError();
            return;
        }
        if (creating) {
            Put32(owner->superblock + SB_MODIFIED, now);
            owner->modified = false;
        }
    } else {
        opened = owner->OpenInodeRow(entry.inodeNumber, entry.reserved1, entry.reserved2);
        if (opened < 0) {
            TakeStorageError();
            return;
        }
        const VSK_INODE& inode = owner->openInodes[static_cast<std::size_t>(opened)].inode;
        // A directory passes this test when it is opened for reading only.
        if (inode.linkWord == 0 || (inode.IsDirectory() && (mode & STORAGE_WRITE))) {
            // A directory's bytes are its entries: only the storage itself writes them.
            owner->CloseInodeRow(opened);
            error = inode.linkWord == 0 ? VSK_ERROR_NOT_FOUND : VSK_ERROR_NOT_PERMITTED;
            return;
        }
    }
    objectID = entry.objectID;
    name = leaf;
    Attach(owner, opened, mode);
}

VSK_STORAGE_OBJECT::~VSK_STORAGE_OBJECT() = default;

// ---- typed writes

int VSK_STORAGE_OBJECT::WriteValue(const void* value, int length) {
    // All the typed writes below end here. The cast is needed because TransferBytes takes a
    // pointer to non-const data.
    return TransferBytes(const_cast<void*>(value), length, 1);
}

int VSK_STORAGE_OBJECT::WriteBytes(const void* buffer, int size, int count) {
    // A negative size is turned into -1 before anything is written. Otherwise the result is
    // WriteValue's, which counts bytes and not items.
    const int bytes = ItemBytes(size, count);
    if (bytes < 0)
        return -1;
    return WriteValue(buffer, bytes);
}

int VSK_STORAGE_OBJECT::WriteInt8(std::int8_t value) {
    return WriteValue(&value, 1);
}
int VSK_STORAGE_OBJECT::WriteUInt8(std::uint8_t value) {
    return WriteValue(&value, 1);
}

// The value goes through Put16 instead of being copied from memory, so the stored layout is the
// format's and not the host's.
int VSK_STORAGE_OBJECT::WriteWord(std::uint16_t value) {
    std::uint8_t bytes[2];
    Put16(bytes, value);
    return WriteValue(bytes, 2);
}

int VSK_STORAGE_OBJECT::WriteLong(std::uint32_t value) {
    std::uint8_t bytes[4];
    Put32(bytes, value);
    return WriteValue(bytes, 4);
}

// The cast keeps the bit pattern: -2 is stored as 0xFFFE.
int VSK_STORAGE_OBJECT::WriteInt16(std::int16_t value) {
    return WriteWord(static_cast<std::uint16_t>(value));
}
int VSK_STORAGE_OBJECT::WriteUInt16(std::uint16_t value) {
    return WriteWord(value);
}
int VSK_STORAGE_OBJECT::WriteInt32(std::int32_t value) {
    return WriteLong(static_cast<std::uint32_t>(value));
}
int VSK_STORAGE_OBJECT::WriteUInt32(std::uint32_t value) {
    return WriteLong(value);
}

// Stores a length word and then the text without its terminating zero: "abc" takes 5 bytes and
// returns 5. Null and "" both store just a zero word and return 2, so a reader cannot tell them
// apart.
int VSK_STORAGE_OBJECT::WriteString(const char* text) {
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length > static_cast<std::size_t>(MAX_STRING_LENGTH)) {
        // The length word has 15 bits; a longer text would be read back as something else.
        if (!error)
            error = VSK_ERROR_LIMIT;
        return -1;
    }
    if (WriteWord(static_cast<std::uint16_t>(length)) != 2)
        return -1;
    if (length > 0 && WriteValue(text, static_cast<int>(length)) != static_cast<int>(length))
        return -1;
    return static_cast<int>(length) + 2;
}

int VSK_STORAGE_OBJECT::WriteDirectoryEntry(const VSK_DIRECTORY_ENTRY& entry) {
    // strnlen stops at the end of the field, so a name without a terminating zero is not read past
    // its array. Such a name has to be refused before EncodeEntry, because `bytes` has room for
    // MAX_NAME_LENGTH bytes of name besides the 14 others.
    const std::size_t length = strnlen(entry.name, sizeof entry.name);
    if (length > static_cast<std::size_t>(MAX_NAME_LENGTH)) {
        if (!error)
            error = VSK_ERROR_LIMIT;
        return -1;
    }
    std::uint8_t bytes[6 + 6 + 2 + MAX_NAME_LENGTH];
    const int size = EncodeEntry(entry, bytes);
    return WriteValue(bytes, size);
}

// ---- time stamps

int VSK_STORAGE_OBJECT::SetTime(std::uint32_t time, bool creation) {
    // An earlier error blocks the call, and a refusal here returns -1 without setting an error of
    // its own.
    if (error || !IsOpen() || !storage->Writable())
        return -1;
    auto& open = storage->openInodes[static_cast<std::size_t>(row)];
    (creation ? open.inode.createTime : open.inode.modifyTime) = time;
    // The time set here must survive the close, which would otherwise stamp "now".
    open.dirty = false;
    open.changed = true;
    // The storage is stamped with the present moment and not with `time`: giving an object an old
    // date is itself a change made now.
    Put32(storage->superblock + SB_MODIFIED, VSK_StorageNow());
    storage->modified = false;
    return 0;
}

int VSK_STORAGE_OBJECT::SetCreationTime(std::uint32_t time) {
    return SetTime(time, true);
}
int VSK_STORAGE_OBJECT::SetModificationTime(std::uint32_t time) {
    return SetTime(time, false);
}
int VSK_STORAGE_OBJECT::Touch() {
    return SetTime(VSK_StorageNow(), false);
}
