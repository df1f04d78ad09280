// The integrity checker; see check.hpp.
//
// The checker works in passes over one in-memory image of the file:
//   1. superblock: length, magic number and version (a file failing here is not read on);
//   2. inode clusters: the superblock's 82 entries and the single- and double-indirect cluster
//      tables; every table and cluster block is claimed;
//   3. the tree, breadth first from the root: each directory's entries are decoded, "." and
//      ".." checked, each inode named is counted, and every object's and directory's block
//      map is claimed once;
//   4. inodes in use that no entry names (leaked); their blocks are claimed too, so that a
//      leaked object does not also show up as leaked blocks;
//   5. the free-inode chain, then the free-block list;
//   6. blocks nobody claimed (leaked).
// A claim records the first owner of a block; a second claim is a block owned twice. Work is
// bounded: each block is descended into as an indirect or list block at most once, every
// directory is read at most once, and directories may hold no more bytes than the file.
#include "storage/check.hpp"

#include "storage/format.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>

using namespace vesk::format;

namespace {

// Paths in problems are cut to their last components: a hostile tree can be deep.
constexpr int MAX_PATH_COMPONENTS = 16;

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

// Names are bytes from the file: control characters are shown as escapes.
std::string Printable(const std::string& name) {
    std::string shown;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            shown += escape;
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// One 64-byte inode record, decoded at the offsets of the format.
struct Inode {
    std::uint32_t size = 0;
    std::uint16_t direct[DIRECT_BLOCKS] = {};
    std::uint16_t singleIndirect = 0;
    std::uint16_t doubleIndirect = 0;
    std::uint32_t nextFree = 0;
    std::uint16_t linkWord = 0;

    explicit Inode(const std::uint8_t* record) {
        size = Get32(record);
        for (int i = 0; i < DIRECT_BLOCKS; ++i)
            direct[i] = Get16(record + 12 + 2 * i);
        singleIndirect = Get16(record + 54);
        doubleIndirect = Get16(record + 56);
        nextFree = (static_cast<std::uint32_t>(Get16(record + 58)) << 16) | Get16(record + 62);
        linkWord = Get16(record + 60);
    }
    bool InUse() const { return linkWord != 0; }
    bool IsDirectory() const { return (linkWord & LINK_DIRECTORY) != 0; }
    int Links() const { return linkWord & LINK_COUNT_MASK; }
};

// One directory entry. `nameLength` is the stored count, which may exceed what a name holds.
struct Entry {
    std::uint32_t inodeNumber = 0;
    std::size_t nameLength = 0;
    std::string name;
};

// Decodes the entry at `data` (of `length` bytes); the bytes used, or 0 when it runs past the
// end. Names of any stored length are decoded, so that the checker can step over them.
std::size_t DecodeEntryAt(const std::uint8_t* data, std::size_t length, Entry& entry) {
    std::size_t at = 2;
    if (length < at)
        return 0;
    entry.inodeNumber = Get16(data);
    if (entry.inodeNumber == 0xFFFF) {
        if (length < at + 4)
            return 0;
        entry.inodeNumber = Get32(data + at);
        at += 4;
    }
    at += 6; // object ID and the two reserved words
    if (length < at + 2)
        return 0;
    const std::uint16_t word = Get16(data + at);
    at += 2;
    const bool wide = (word & 0x8000) != 0;
    entry.nameLength = word & 0x7FFF;
    const std::size_t bytes = wide ? 2 * entry.nameLength : entry.nameLength;
    if (length - at < bytes)
        return 0;
    entry.name.clear();
    for (std::size_t i = 0; i < entry.nameLength; ++i)
        entry.name += static_cast<char>(data[at + (wide ? 2 * i : i)]);
    return at + bytes;
}

enum class OwnerKind : std::uint8_t {
    NONE,
    SUPERBLOCK,
    CLUSTER_TABLE, // number: 0 single-indirect, 1 double-indirect, 2 its second level
    CLUSTER,       // number: cluster index
    INODE,         // number: inode number (data and indirect blocks alike)
    FREE_LIST,     // a block of the free-block list itself
    FREE_BLOCK,    // a block the free-block list names
};

struct Owner {
    OwnerKind kind = OwnerKind::NONE;
    std::uint32_t number = 0;
    bool operator==(const Owner&) const = default;
};

enum class Claim { BEYOND_END, FIRST, SHARED };

class Checker {
public:
    Checker(const std::uint8_t* bytes, std::size_t length, std::uint64_t fileLength)
        : data(bytes), dataLength(length), hostLength(fileLength) {}

    std::vector<std::string> Run() {
        if (CheckFile()) {
            MapClusters();
            WalkTree();
            CheckLinkCounts();
            ClaimUnnamedInodes();
            CheckFreeInodes();
            CheckFreeBlocks();
            CheckLeakedBlocks();
        }
        if (unlisted > 0)
            problems.push_back(Number(unlisted) +
                               (unlisted == 1 ? " more problem was" : " more problems were") +
                               " found and not listed.");
        return std::move(problems);
    }

private:
    // ---- problems
    // A sentence is put together from its parts only while there is room for it: a hostile
    // file can give millions of problems, and their words would cost more than the checking.

    // Parts that stand for words worked out when the sentence is made.
    struct Named { // "object ~A~X (inode 3)", "directory ~A (inode 1)" or "inode 7"
        std::uint32_t inode;
    };
    struct PathTo { // the path of an inode through the first entry naming it
        std::uint32_t inode;
    };
    struct Child { // the path of entry `name` of directory `directory`
        std::uint32_t directory;
        const std::string& name;
    };
    struct Shown { // a name from the file, control characters escaped
        const std::string& name;
    };

    void Append(std::string& text, const char* part) const { text += part; }
    void Append(std::string& text, const std::string& part) const { text += part; }
    template <typename N>
    requires std::is_integral_v<N>
    void Append(std::string& text, N part) const { text += std::to_string(part); }
    void Append(std::string& text, const Owner& owner) const { text += Describe(owner); }
    void Append(std::string& text, Named part) const { text += Thing(part.inode); }
    void Append(std::string& text, PathTo part) const { text += PathOf(part.inode); }
    void Append(std::string& text, const Child& part) const {
        text += ChildPath(part.directory, part.name);
    }
    void Append(std::string& text, const Shown& part) const { text += Printable(part.name); }

    // One sentence, its first letter capitalized.
    template <typename... Parts> void Problem(const Parts&... parts) {
        if (problems.size() >= VSK_CHECK_MAX_PROBLEMS) {
            ++unlisted;
            return;
        }
        std::string sentence;
        (Append(sentence, parts), ...);
        if (!sentence.empty() && sentence[0] >= 'a' && sentence[0] <= 'z')
            sentence[0] = static_cast<char>(sentence[0] - 'a' + 'A');
        problems.push_back(std::move(sentence));
    }

    // ---- pass 1: the file and its superblock

    bool CheckFile() {
        if (hostLength < static_cast<std::uint64_t>(BLOCK_SIZE)) {
            Problem("The file is ", hostLength,
                    " bytes long, too short to hold a superblock: it is not a Vesk file.");
            return false;
        }
        const std::uint8_t* super = data;
        const std::uint16_t magic = Get16(super + SB_MAGIC);
        if (magic != MAGIC) {
            char text[96];
            std::snprintf(text, sizeof text,
                          "The magic number is 0x%04X, not 0x05AF: it is not a Vesk file.", magic);
            Problem(text);
            return false;
        }
        major = super[SB_MAJOR];
        minor = super[SB_MINOR];
        if (major < 3) {
            Problem("The format version is ", major, ".", minor,
                    "; only versions 3.0 and later can be read.");
            return false;
        }
        if (hostLength % BLOCK_SIZE != 0)
            Problem("The file is ", hostLength,
                    " bytes long, not a whole number of 256-byte blocks.");
        if (hostLength > std::uint64_t{MAX_BLOCKS} * BLOCK_SIZE)
            Problem("The file has ", hostLength / BLOCK_SIZE,
                    " blocks, more than the 65,536 a block number can address.");
        blockCount = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(dataLength / BLOCK_SIZE, MAX_BLOCKS));
        owners.assign(blockCount, Owner{});
        owners[0] = Owner{OwnerKind::SUPERBLOCK, 0};
        directoryBudget = std::uint64_t{blockCount} * BLOCK_SIZE;
        return true;
    }

    const std::uint8_t* Block(std::uint16_t block) const {
        return data + std::size_t{block} * BLOCK_SIZE;
    }

    // ---- ownership

    std::string Describe(const Owner& owner) const {
        switch (owner.kind) {
        case OwnerKind::SUPERBLOCK:
            return "the superblock";
        case OwnerKind::CLUSTER_TABLE:
            return owner.number == 0   ? "the single-indirect inode-cluster table"
                   : owner.number == 1 ? "the double-indirect inode-cluster table"
                                       : "the second-level double-indirect inode-cluster table";
        case OwnerKind::CLUSTER:
            return "inode cluster " + Number(owner.number) + " (inodes " +
                   Number(owner.number * INODES_PER_CLUSTER) + " to " +
                   Number(owner.number * INODES_PER_CLUSTER + INODES_PER_CLUSTER - 1) + ")";
        case OwnerKind::INODE:
            return Thing(owner.number);
        case OwnerKind::FREE_LIST:
            return "the free-block list (as one of its list blocks)";
        case OwnerKind::FREE_BLOCK:
            return "the free-block list";
        case OwnerKind::NONE:
            break;
        }
        return "nothing";
    }

    Claim ClaimBlock(std::uint32_t block, const Owner& owner) {
        if (block >= blockCount) {
            Problem(owner, " names block ", block, ", beyond the end of the file (", blockCount,
                    " blocks).");
            return Claim::BEYOND_END;
        }
        Owner& first = owners[block];
        if (first.kind == OwnerKind::NONE) {
            first = owner;
            return Claim::FIRST;
        }
        if (first == owner)
            Problem("Block ", block, " is named twice by ", owner, ".");
        else
            Problem("Block ", block, " is owned twice: by ", first, " and by ", owner, ".");
        return Claim::SHARED;
    }

    // ---- pass 2: inode clusters

    // A 1,024-byte table at `block`: claimed, and its first `used` entries returned (none
    // when it does not fit in the file).
    std::vector<std::uint16_t> ReadClusterTable(std::uint16_t block, std::uint32_t which,
                                                int used) {
        const Owner owner{OwnerKind::CLUSTER_TABLE, which};
        if (!Fits(block, CLUSTER_BLOCKS)) {
            Problem(owner, " starts at block ", block,
                    ", and its four blocks do not fit in the file (", blockCount, " blocks).");
            return {};
        }
        for (int i = 0; i < CLUSTER_BLOCKS; ++i)
            ClaimBlock(block + static_cast<std::uint32_t>(i), owner);
        std::vector<std::uint16_t> entries(static_cast<std::size_t>(used));
        for (int i = 0; i < used; ++i)
            entries[static_cast<std::size_t>(i)] = Get16(Block(block) + 2 * i);
        return entries;
    }

    bool Fits(std::uint32_t first, std::uint32_t count) const {
        return first != 0 && first + count <= blockCount;
    }

    void MapClusters() {
        const std::uint8_t* super = data;
        for (int k = 0; k < DIRECT_CLUSTERS; ++k)
            clusters[static_cast<std::size_t>(k)] = Get16(super + SB_CLUSTERS + 2 * k);
        if (const std::uint16_t table = Get16(super + SB_SINGLE_CLUSTERS)) {
            const auto entries = ReadClusterTable(table, 0, NUMBERS_PER_CLUSTER);
            std::copy(entries.begin(), entries.end(), clusters.begin() + SINGLE_CLUSTERS_FIRST);
        }
        if (const std::uint16_t outer = Get16(super + SB_DOUBLE_CLUSTERS)) {
            // Only entry 0 of the outer table is used: it names the table of clusters.
            const auto first = ReadClusterTable(outer, 1, 1);
            if (!first.empty() && first[0] != 0) {
                const auto entries = ReadClusterTable(first[0], 2, NUMBERS_PER_CLUSTER);
                std::copy(entries.begin(), entries.end(), clusters.begin() + DOUBLE_CLUSTERS_FIRST);
            }
        }
        for (std::size_t k = 0; k < clusters.size(); ++k) {
            const std::uint16_t block = clusters[k];
            if (block == 0)
                continue;
            const Owner owner{OwnerKind::CLUSTER, static_cast<std::uint32_t>(k)};
            if (!Fits(block, CLUSTER_BLOCKS)) {
                Problem(owner, " starts at block ", block,
                        ", and its four blocks do not fit in the file (", blockCount, " blocks).");
                clusters[k] = 0;
                continue;
            }
            for (int i = 0; i < CLUSTER_BLOCKS; ++i)
                ClaimBlock(block + static_cast<std::uint32_t>(i), owner);
        }
    }

    // The 64 bytes of inode n, or null when its cluster is not allocated.
    const std::uint8_t* Record(std::uint32_t n) const {
        if (n >= MAX_INODES)
            return nullptr;
        const std::uint16_t block = clusters[n / INODES_PER_CLUSTER];
        if (block == 0)
            return nullptr;
        return Block(block) + (n % INODES_PER_CLUSTER) * INODE_SIZE;
    }

    // ---- names of inodes

    // The path of inode n through the first entry that named it; empty when none did.
    std::string PathOf(std::uint32_t n) const {
        if (n == 0)
            return "~";
        std::vector<std::uint32_t> chain;
        std::uint32_t at = n;
        while (at != 0 && named[at] && chain.size() < MAX_PATH_COMPONENTS) {
            chain.push_back(at);
            at = parentOf[at];
        }
        if (chain.empty())
            return "";
        std::string path = at == 0 ? "" : "~...";
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            path += "~" + Printable(nameOf[*it]);
        return path;
    }

    std::string Thing(std::uint32_t n) const {
        const std::uint8_t* record = Record(n);
        const bool directory = record && Inode(record).IsDirectory();
        const std::string path = PathOf(n);
        if (path.empty())
            return "inode " + Number(n);
        return (directory ? "directory " : "object ") + path + " (inode " + Number(n) + ")";
    }

    // ---- block maps

    // Claims every block of inode n. When `blocks` is given it receives the file block of each
    // object block inside the size (0 for none). Reports the size's blocks that are missing.
    void MapObject(std::uint32_t n, const Inode& inode, std::vector<std::uint16_t>* blocks) {
        mapped[n] = 1;
        const Owner owner{OwnerKind::INODE, n};
        std::uint32_t size = inode.size;
        if (size > MAX_OBJECT_SIZE) {
            Problem(Named{n}, " has a size of ", size, " bytes, more than the largest object (",
                    MAX_OBJECT_SIZE, " bytes).");
            size = MAX_OBJECT_SIZE;
        }
        const std::uint32_t needed = (size + BLOCK_SIZE - 1) / BLOCK_SIZE;
        if (blocks)
            blocks->assign(needed, 0);
        // Object blocks come in ascending order, so the blocks inside the size are counted
        // and the first gap noted as they pass: no map of a size a hostile inode chooses.
        std::uint32_t present = 0, expected = 0, firstMissing = needed;
        // Object blocks under an indirect block that was not read are not known to be missing.
        bool known = true;
        auto dataBlock = [&](std::uint32_t index, std::uint16_t block) {
            if (block == 0)
                return;
            const bool usable = ClaimBlock(block, owner) != Claim::BEYOND_END;
            if (index >= needed)
                return;
            if (!usable) {
                known = false; // reported as beyond the end
                return;
            }
            if (blocks)
                (*blocks)[index] = block;
            ++present;
            if (index != expected && firstMissing == needed)
                firstMissing = expected;
            expected = index + 1;
        };
        // An indirect block is read only when this claim is its first: a block read twice
        // would repeat its problems and let a hostile file multiply the work.
        auto indirect = [&](std::uint16_t block) -> const std::uint8_t* {
            if (block == 0)
                return nullptr;
            if (ClaimBlock(block, owner) != Claim::FIRST) {
                known = false;
                return nullptr;
            }
            return Block(block);
        };
        for (std::uint32_t i = 0; i < DIRECT_BLOCKS; ++i)
            dataBlock(i, inode.direct[i]);
        if (const std::uint8_t* single = indirect(inode.singleIndirect))
            for (std::uint32_t i = 0; i < NUMBERS_PER_BLOCK; ++i)
                dataBlock(SINGLE_FIRST + i, Get16(single + 2 * i));
        if (const std::uint8_t* outer = indirect(inode.doubleIndirect)) {
            for (std::uint32_t j = 0; j < NUMBERS_PER_BLOCK; ++j) {
                const std::uint8_t* single = indirect(Get16(outer + 2 * j));
                if (!single)
                    continue;
                for (std::uint32_t i = 0; i < NUMBERS_PER_BLOCK; ++i)
                    dataBlock(DOUBLE_FIRST + j * NUMBERS_PER_BLOCK + i, Get16(single + 2 * i));
            }
        }
        if (firstMissing == needed && expected < needed)
            firstMissing = expected;
        if (known && present < needed)
            Problem(Named{n}, " has a size of ", inode.size, " bytes, but no block for ",
                    needed - present, " of its ", needed,
                    " blocks (the first missing is object block ", firstMissing, ", bytes from ",
                    std::uint64_t{firstMissing} * BLOCK_SIZE, ").");
    }

    // ---- pass 3: the tree

    std::string ChildPath(std::uint32_t directory, const std::string& name) const {
        const std::string parent = PathOf(directory);
        return (parent == "~" ? "~" : parent + "~") + Printable(name);
    }

    void WalkTree() {
        const std::uint8_t* root = Record(0);
        if (!root) {
            Problem("Inode cluster 0, which holds the root directory, is not allocated.");
            walkComplete = false;
            return;
        }
        if (!Inode(root).IsDirectory()) {
            Problem("Inode 0, the root, is not a directory (link word ", Inode(root).linkWord,
                    ").");
            walkComplete = false;
            return;
        }
        std::deque<std::uint32_t> pending{0};
        reached[0] = 1;
        while (!pending.empty()) {
            const std::uint32_t n = pending.front();
            pending.pop_front();
            if (!ReadDirectory(n, pending)) {
                walkComplete = false;
                return;
            }
        }
    }

    // Decodes directory n, queueing the subdirectories reached for the first time. False when
    // the directories' bytes ran over the budget and the walk must stop.
    bool ReadDirectory(std::uint32_t n, std::deque<std::uint32_t>& pending) {
        const Inode inode(Record(n));
        const std::uint32_t size = std::min(inode.size, MAX_OBJECT_SIZE);
        if (size > directoryBudget) {
            // Its blocks are claimed with the inodes no entry reached.
            Problem("The directories hold more bytes than the file has; ", Named{n},
                    " and the directories after it were not read.");
            return false;
        }
        directoryBudget -= size;
        std::vector<std::uint16_t> blocks;
        MapObject(n, inode, &blocks);
        // The directory's bytes, up to the first block that cannot be read (already reported).
        std::vector<std::uint8_t> bytes;
        bytes.reserve(size);
        bool whole = true;
        for (std::uint32_t i = 0; i < blocks.size() && whole; ++i) {
            const std::uint16_t block = blocks[i];
            whole = block != 0 && block < blockCount;
            if (whole) {
                const std::uint32_t take =
                    std::min<std::uint32_t>(BLOCK_SIZE, size - i * BLOCK_SIZE);
                bytes.insert(bytes.end(), Block(block), Block(block) + take);
            }
        }

        std::set<std::string> names;
        std::size_t at = 0;
        int index = 0;
        Entry entry;
        while (at < bytes.size()) {
            const std::size_t used = DecodeEntryAt(bytes.data() + at, bytes.size() - at, entry);
            if (used == 0) {
                if (whole)
                    Problem("Directory ", PathTo{n}, " ends inside an entry, at byte ", at,
                            " of its ", size, " bytes.");
                break;
            }
            at += used;
            CheckEntry(n, index++, entry, names, pending);
        }
        if (whole && index < 2)
            Problem("Directory ", PathTo{n}, " lacks its ", index == 0 ? "\".\"" : "\"..\"",
                    " entry.");
        return true;
    }

    void CheckEntry(std::uint32_t directory, int index, const Entry& entry,
                    std::set<std::string>& names, std::deque<std::uint32_t>& pending) {
        const PathTo path{directory};
        if (entry.nameLength > static_cast<std::size_t>(MAX_NAME_LENGTH)) {
            Problem("Directory ", path, " has an entry whose name is ", entry.nameLength,
                    " characters long (at most 64): \"",
                    Shown{entry.name.substr(0, MAX_NAME_LENGTH)}, "...\".");
            return;
        }
        const bool dot = entry.name == ".", dotDot = entry.name == "..";
        if (index < 2) {
            const char* expected = index == 0 ? "." : "..";
            if (entry.name != expected) {
                Problem("Directory ", path,
                        " does not begin with its \".\" and \"..\" entries (entry ", index,
                        " is \"", Shown{entry.name}, "\").");
                if (!dot && !dotDot)
                    CheckNamedEntry(directory, entry, names, pending);
                return;
            }
            const std::uint32_t want = index == 0 ? directory : parentOf[directory];
            if (entry.inodeNumber != want)
                Problem("The \"", entry.name, "\" entry of directory ", path, " names inode ",
                        entry.inodeNumber, ", not ",
                        index == 0 ? "the directory itself" : "its parent", " (inode ", want, ").");
            return;
        }
        if (dot || dotDot) {
            Problem("Directory ", path, " has a second \"", entry.name, "\" entry.");
            return;
        }
        CheckNamedEntry(directory, entry, names, pending);
    }

    void CheckNamedEntry(std::uint32_t directory, const Entry& entry, std::set<std::string>& names,
                         std::deque<std::uint32_t>& pending) {
        const Child path{directory, entry.name};
        if (entry.name.empty())
            Problem("Directory ", PathTo{directory}, " has an entry with an empty name.");
        else if (entry.name.find_first_of(std::string("~\0", 2)) != std::string::npos)
            Problem("Entry ", path,
                    " has a \"~\" or a zero byte in its name, so no path can reach it.");
        if (!names.insert(entry.name).second)
            Problem("Directory ", PathTo{directory}, " has two entries named \"", Shown{entry.name},
                    "\".");
        const std::uint32_t n = entry.inodeNumber;
        const std::uint8_t* record = Record(n);
        if (!record) {
            Problem("Entry ", path, " names inode ", n, ", beyond the allocated inode clusters.");
            return;
        }
        const Inode inode(record);
        if (!inode.InUse()) {
            Problem("Entry ", path, " names inode ", n, ", which is free.");
            return;
        }
        ++namedBy[n];
        if (!named[n]) {
            named[n] = 1;
            parentOf[n] = directory;
            nameOf[n] = entry.name;
        }
        if (!inode.IsDirectory()) {
            if (!mapped[n])
                MapObject(n, inode, nullptr);
            return;
        }
        ++subdirectories[directory];
        if (reached[n]) {
            Problem("Directory ", PathTo{n}, " (inode ", n, ") is reachable twice: entry ", path,
                    " names it again (a directory loop).");
            return;
        }
        reached[n] = 1;
        pending.push_back(n);
    }

    void CheckLinkCounts() {
        // A walk cut short has not counted every entry: its counts would mislead.
        if (!walkComplete)
            return;
        for (std::uint32_t n = 0; n < MAX_INODES; ++n) {
            if (!reached[n] && namedBy[n] == 0)
                continue;
            const Inode inode(Record(n));
            if (inode.IsDirectory()) {
                if (!reached[n])
                    continue;
                const std::uint32_t want = 2 + subdirectories[n];
                if (static_cast<std::uint32_t>(inode.Links()) != want)
                    Problem(Named{n}, " has link count ", inode.Links(), ", but should have ", want,
                            " (2 plus ", subdirectories[n],
                            subdirectories[n] == 1 ? " for its subdirectory)."
                                                   : " for its subdirectories).");
            } else if (static_cast<std::uint32_t>(inode.Links()) != namedBy[n]) {
                Problem(Named{n}, " has link count ", inode.Links(), ", but ", namedBy[n],
                        namedBy[n] == 1 ? " entry names it." : " entries name it.");
            }
        }
    }

    // ---- pass 4: inodes no entry names

    void ClaimUnnamedInodes() {
        for (std::uint32_t n = 0; n < MAX_INODES; ++n) {
            const std::uint8_t* record = Record(n);
            if (!record || mapped[n])
                continue;
            const Inode inode(record);
            if (!inode.InUse())
                continue;
            // When the walk stopped early every inode beyond it would be reported; its own
            // problem says enough. The blocks are claimed all the same.
            if (walkComplete)
                Problem("Inode ", n, " is in use (",
                        inode.IsDirectory() ? "a directory" : "an object", ", link count ",
                        inode.Links(), ") but no entry names it (leaked).");
            MapObject(n, inode, nullptr);
        }
    }

    // ---- pass 5: the free lists

    void CheckFreeInodes() {
        const std::uint8_t* super = data;
        // Format 3.0 did not define the high word of the head.
        const std::uint32_t high =
            (major == 3 && minor == 0) ? 0 : Get16(super + SB_FREE_INODE_HIGH);
        std::uint32_t n = (high << 16) | Get16(super + SB_FREE_INODE_LOW);
        std::string from = "the head of the free-inode chain";
        std::vector<std::uint8_t> onChain(MAX_INODES, 0);
        // Each step visits a new inode, so the walk ends within MAX_INODES steps.
        for (;;) {
            if (n >= MAX_INODES) {
                // The chain of a full storage runs on to one past the last inode.
                if (n > MAX_INODES)
                    Problem(from, " names inode ", n, ", beyond the last inode (", MAX_INODES - 1,
                            ").");
                break;
            }
            const std::uint8_t* record = Record(n);
            if (!record)
                break; // runs on into a cluster not yet allocated: the normal end
            if (onChain[n]) {
                Problem("The free-inode chain loops back to inode ", n, ".");
                break;
            }
            const Inode inode(record);
            if (inode.InUse()) {
                Problem(from, " names inode ", n, ", which is in use (", Named{n}, ").");
                break;
            }
            onChain[n] = 1;
            from = "free inode " + Number(n);
            n = inode.nextFree;
        }
        std::uint32_t lost = 0, firstLost = 0;
        for (std::uint32_t i = 0; i < MAX_INODES; ++i) {
            const std::uint8_t* record = Record(i);
            if (record && !Inode(record).InUse() && !onChain[i] && lost++ == 0)
                firstLost = i;
        }
        if (lost > 0)
            Problem(lost, lost == 1 ? " free inode is" : " free inodes are",
                    " not on the free-inode chain (lost; the first is inode ", firstLost, ").");
    }

    void CheckFreeBlocks() {
        std::uint32_t list = Get16(data + SB_FREE_BLOCKS);
        std::string from = "the superblock";
        std::vector<std::uint8_t> visited(blockCount, 0);
        while (list != 0) {
            if (list >= blockCount) {
                Problem(from, " names free-list block ", list, ", beyond the end of the file (",
                        blockCount, " blocks).");
                return;
            }
            if (visited[list]) {
                Problem("The free-block list loops back to list block ", list, ".");
                return;
            }
            visited[list] = 1;
            // A list block that something else owns cannot be trusted to list free blocks.
            if (ClaimBlock(list, Owner{OwnerKind::FREE_LIST, 0}) != Claim::FIRST)
                return;
            const std::uint8_t* entries = Block(static_cast<std::uint16_t>(list));
            for (int i = 0; i < FREE_LIST_ENTRIES; ++i)
                if (const std::uint16_t freeBlock = Get16(entries + 2 * i))
                    ClaimBlock(freeBlock, Owner{OwnerKind::FREE_BLOCK, 0});
            from = "free-list block " + Number(list);
            list = Get16(entries + 2 * FREE_LIST_NEXT);
        }
    }

    // ---- pass 6: blocks nobody owns

    void CheckLeakedBlocks() {
        std::uint32_t b = 1;
        while (b < blockCount) {
            if (owners[b].kind != OwnerKind::NONE) {
                ++b;
                continue;
            }
            const std::uint32_t first = b;
            while (b < blockCount && owners[b].kind == OwnerKind::NONE)
                ++b;
            if (b - first == 1)
                Problem("Block ", first,
                        " belongs to nothing: no object, table or cluster, and not the free-block"
                        " list (leaked).");
            else
                Problem("Blocks ", first, " to ", b - 1,
                        " belong to nothing: no object, table or cluster, and not the free-block"
                        " list (leaked).");
        }
    }

    const std::uint8_t* data;
    std::size_t dataLength;
    std::uint64_t hostLength;
    std::uint32_t blockCount = 0;
    int major = 0, minor = 0;

    std::vector<std::string> problems;
    std::size_t unlisted = 0;

    std::vector<Owner> owners;
    std::array<std::uint16_t, MAX_CLUSTERS> clusters{};

    // Per inode: the first entry that named it, how many entries name it, and walk state.
    std::vector<std::uint32_t> parentOf = std::vector<std::uint32_t>(MAX_INODES, 0);
    std::vector<std::string> nameOf = std::vector<std::string>(MAX_INODES);
    std::vector<std::uint8_t> named = std::vector<std::uint8_t>(MAX_INODES, 0);
    std::vector<std::uint32_t> namedBy = std::vector<std::uint32_t>(MAX_INODES, 0);
    std::vector<std::uint32_t> subdirectories = std::vector<std::uint32_t>(MAX_INODES, 0);
    std::vector<std::uint8_t> reached = std::vector<std::uint8_t>(MAX_INODES, 0);
    std::vector<std::uint8_t> mapped = std::vector<std::uint8_t>(MAX_INODES, 0);
    bool walkComplete = true;
    std::uint64_t directoryBudget = 0;
};

} // namespace

std::vector<std::string> VSK_CheckStorageImage(const std::uint8_t* bytes, std::size_t length) {
    if (!bytes)
        length = 0;
    const std::size_t usable = std::min<std::size_t>(length, std::size_t{MAX_BLOCKS} * BLOCK_SIZE);
    return Checker(bytes, usable, length).Run();
}

int VSK_CheckStorageFile(const char* fileName, std::vector<std::string>* problems) {
    if (!fileName || !problems)
        return EINVAL;
    const int handle = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return errno;
    struct stat info;
    int failure = ::fstat(handle, &info) != 0 ? errno : 0;
    if (failure == 0 && !S_ISREG(info.st_mode))
        failure = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (failure != 0) {
        ::close(handle);
        return failure;
    }
    // Blocks past the 65,536 a block number reaches cannot belong to the storage: they are
    // counted, not read.
    const std::uint64_t length = static_cast<std::uint64_t>(info.st_size);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(
        std::min<std::uint64_t>(length, std::uint64_t{MAX_BLOCKS} * BLOCK_SIZE)));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            ::pread(handle, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failure = got < 0 ? errno : EIO;
            ::close(handle);
            return failure;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(handle);
    *problems = Checker(bytes.data(), bytes.size(), length).Run();
    return 0;
}
