// Codecs of the storage file's fixed records; see storage/FORMAT.md for the layouts.
#include "storage/format.hpp"

namespace vesk::format {

void FillTemplate(std::uint8_t* superblock) {
    std::memset(superblock, 0, TEMPLATE_SIZE);
    std::memcpy(superblock + SB_SIGNATURE, SIGNATURE, sizeof SIGNATURE - 1);
    // sizeof SIGNATURE includes the terminating zero, so this index is the byte right after the
    // last signature character.
    superblock[sizeof SIGNATURE - 1] = 0x1A;
    superblock[SB_MAJOR] = MAJOR_VERSION;
    superblock[SB_MINOR] = MINOR_VERSION;
    Put16(superblock + SB_MAGIC, MAGIC);
}

int EntrySize(std::uint32_t inodeNumber, std::size_t nameLength) {
    // 0xFFFF in the short field announces the long form, so that number itself needs 6 bytes:
    // 65534 takes 2, 65535 takes 6. With a 5-character name, inode 7 gives 2 + 6 + 2 + 5 = 15
    // bytes. The threshold must match EncodeEntry.
    const int inodeBytes = inodeNumber < 0xFFFF ? 2 : 6;
    return inodeBytes + 6 + 2 + static_cast<int>(nameLength);
}

int EncodeEntry(const VSK_DIRECTORY_ENTRY& entry, std::uint8_t* out) {
    std::uint8_t* p = out;
    if (entry.inodeNumber < 0xFFFF) {
        Put16(p, static_cast<std::uint16_t>(entry.inodeNumber));
        p += 2;
    } else {
        Put16(p, 0xFFFF);
        Put32(p + 2, entry.inodeNumber);
        p += 6;
    }
    Put16(p, entry.objectID);
    Put16(p + 2, entry.reserved1);
    Put16(p + 4, entry.reserved2);
    const std::size_t length = std::strlen(entry.name);
    // A terminated name has at most 64 characters, so bit 15 stays clear and DecodeEntry reads one
    // byte per character.
    Put16(p + 6, static_cast<std::uint16_t>(length));
    std::memcpy(p + 8, entry.name, length);
    return static_cast<int>(p + 8 + length - out);
}

int DecodeEntry(const std::uint8_t* data, std::size_t length, VSK_DIRECTORY_ENTRY& entry) {
    std::size_t at = 0;
    auto take16 = [&](std::uint16_t& v) {
        // at never passes length, so this subtraction cannot wrap.
        if (length - at < 2)
            return false;
        v = Get16(data + at);
        at += 2;
        return true;
    };
    std::uint16_t inode16 = 0, nameWord = 0;
    if (!take16(inode16))
        return 0;
    entry.inodeNumber = inode16;
    if (inode16 == 0xFFFF) {
        if (length - at < 4)
            return 0;
        entry.inodeNumber = Get32(data + at);
        at += 4;
    }
    if (!take16(entry.objectID) || !take16(entry.reserved1) || !take16(entry.reserved2) ||
        !take16(nameWord))
        return 0;
    const bool wide = (nameWord & 0x8000) != 0;
    // The low 15 bits count characters, not bytes: 0x8005 means 5 characters stored in 10 bytes.
    const std::size_t count = nameWord & 0x7FFF;
    const std::size_t bytes = wide ? count * 2 : count;
    // The first test protects entry.name, the second the input buffer. The numeric fields of entry
    // have already been overwritten when this returns 0.
    if (count > static_cast<std::size_t>(MAX_NAME_LENGTH) || length - at < bytes)
        return 0;
    for (std::size_t i = 0; i < count; ++i)
        entry.name[i] = static_cast<char>(data[at + (wide ? 2 * i : i)]);
    entry.name[count] = '\0';
    return static_cast<int>(at + bytes);
}

bool MatchesPattern(const char* pattern, const char* name) {
    // Iterative match with one backtrack point: the last '*' seen.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star) {
            // After a mismatch the last star takes one more character and the rest of the pattern
            // starts over. For "*ab" against "aab", 'b' fails on the second 'a'; matching resumes
            // there and succeeds.
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    // The name is used up, so only stars, which may match nothing, can remain in a matching
    // pattern.
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

} // namespace vesk::format

void VSK_INODE::Decode(const std::uint8_t* record) {
    using namespace vesk::format;
    size = Get32(record + 0);
    createTime = Get32(record + 4);
    modifyTime = Get32(record + 8);
    for (int i = 0; i < DIRECT_BLOCKS; ++i)
        direct[i] = Get16(record + 12 + 2 * i);
    singleIndirect = Get16(record + 54);
    doubleIndirect = Get16(record + 56);
    // The two halves lie on either side of the link word, high half first: 0x0001 at 58 and 0x0002
    // at 62 give 0x00010002.
    nextFree = (static_cast<std::uint32_t>(Get16(record + 58)) << 16) | Get16(record + 62);
    linkWord = Get16(record + 60);
}

// Offsets must mirror Decode. The fields cover all 64 bytes (the direct numbers fill 12 to 53), so
// the record need not be cleared first.
void VSK_INODE::Encode(std::uint8_t* record) const {
    using namespace vesk::format;
    Put32(record + 0, size);
    Put32(record + 4, createTime);
    Put32(record + 8, modifyTime);
    for (int i = 0; i < DIRECT_BLOCKS; ++i)
        Put16(record + 12 + 2 * i, direct[i]);
    Put16(record + 54, singleIndirect);
    Put16(record + 56, doubleIndirect);
    Put16(record + 58, static_cast<std::uint16_t>(nextFree >> 16));
    Put16(record + 60, linkWord);
    Put16(record + 62, static_cast<std::uint16_t>(nextFree));
}
