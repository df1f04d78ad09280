// Fuzz target: a storage file made of arbitrary bytes, opened read-only and read-write.
//
// Each input is written to a file in a per-process scratch directory and opened both ways.
// Everything reachable is walked (listings, ChangeDirectory, CurrentDirectory, the scans) and
// every object is read with the typed reads and the string reads; the read-write storage is
// also changed a little and saved under another name, and the saved file is walked again. A
// damaged file may fail anywhere, but it must never crash, leak, trip a sanitizer or take long;
// and on a file the integrity checker finds sound, the engine and the checker must agree. The
// work per input is bounded (entries, depth, bytes), so that only the engine can make it slow.
#include "storage/check.hpp"
#include "storage/directory.hpp"
#include "storage/object.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MAX_DEPTH = 6;
constexpr int MAX_DIRECTORIES = 24; // directories walked per storage
constexpr int MAX_ENTRIES = 300;    // directory entries visited per storage
constexpr std::uint64_t MAX_OBJECT_READ = 64 << 10;
// Bytes read or scanned per storage. A damaged block map can make one small file claim
// directories and objects of megabytes, so directory work is paid for as well as reads.
constexpr std::uint64_t MAX_WALK_BYTES = 2 << 20;
constexpr int MAX_TYPED_READS = 48;
constexpr int MAX_SCAN_STEPS = 64;
constexpr int TEXT_CAPACITY = 80; // short enough that some stored strings do not fit

// What one walk may still spend.
struct Budget {
    int directories = MAX_DIRECTORIES;
    int entries = MAX_ENTRIES;
    std::uint64_t bytes = MAX_WALK_BYTES;

    bool Spend(std::uint64_t cost) {
        if (cost > bytes) {
            bytes = 0;
            return false;
        }
        bytes -= cost;
        return true;
    }
};

// Reads one object every way a class loading itself would.
void ReadObject(VSK_STORAGE_OBJECT_READ_ONLY& object, Budget& budget) {
    object.ObjectStatus();
    const auto size = static_cast<std::uint32_t>(
        std::min<std::uint64_t>({object.Size(), MAX_OBJECT_READ, budget.bytes}));
    budget.Spend(size);
    std::vector<std::uint8_t> bytes(size);
    object.position = 0;
    object.ReadBytes(bytes.data(), 1, static_cast<int>(size));
    object.error = 0;

    // Typed reads from the start, clearing failures and going on as a tolerant loader would.
    object.position = 0;
    char text[TEXT_CAPACITY + 1];
    for (int i = 0; i < MAX_TYPED_READS && object.position < size; ++i) {
        std::int8_t i8;
        std::uint8_t u8;
        std::int16_t i16;
        std::uint16_t u16;
        std::int32_t i32;
        std::uint32_t u32;
        char* fresh = nullptr;
        switch (i % 9) {
        case 0:
            object.ReadInt8(&i8);
            break;
        case 1:
            object.ReadUInt8(&u8);
            break;
        case 2:
            object.ReadInt16(&i16);
            break;
        case 3:
            object.ReadUInt16(&u16);
            break;
        case 4:
            object.ReadInt32(&i32);
            break;
        case 5:
            object.ReadUInt32(&u32);
            break;
        case 6:
            // A string too long for the buffer is left in place for ReadNewString.
            if (object.ReadString(text, TEXT_CAPACITY) < 0 && !object.error)
                object.ReadNewString(&fresh);
            break;
        case 7:
            object.ReadNewString(&fresh);
            break;
        default: {
            VSK_DIRECTORY_ENTRY entry;
            object.ReadDirectoryEntry(&entry);
            break;
        }
        }
        delete[] fresh;
        if (object.error) {
            object.error = 0;
            ++object.position;
        }
    }
    object.error = 0;
}

// One directory found under `entryPath` (an object path naming its entry, "~." for the root)
// and known to children as `base`; `size` is its claimed size and `above` the sizes of the
// directories a path to it is looked up in, which every walk from the root scans again.
struct DirectoryAt {
    std::string entryPath;
    std::string base;
    std::uint64_t size = 0;
    std::uint64_t above = 0;
    int depth = 0;
};

void WalkDirectory(VSK_STORAGE_READ_ONLY& storage, const DirectoryAt& at, Budget& budget,
                   bool writable) {
    const std::uint64_t lookup = at.above + at.size;
    if (at.depth > MAX_DEPTH || budget.directories-- <= 0 || !budget.Spend(lookup + at.size))
        return;
    std::vector<std::string> names;
    std::vector<std::uint16_t> ids;
    {
        std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
            storage.OpenDirectoryListing(at.entryPath.c_str()));
        storage.error = 0;
        if (!listing)
            return;
        while (budget.entries > 0 && listing->ReadEntry()) {
            --budget.entries;
            names.emplace_back(listing->name);
            ids.push_back(listing->objectID);
        }
        if (budget.Spend(at.size)) {
            listing->Rewind();
            listing->ReadEntry();
        }
    }
    for (const std::string& name : names) {
        if (name == "." || name == "..")
            continue;
        if (!budget.Spend(lookup))
            return;
        const std::string child = (at.base == "~" ? "~" : at.base + "~") + name;
        DirectoryAt inside;
        {
            // Read-write storages are read through the writing stream class, as their users do.
            std::unique_ptr<VSK_STORAGE_OBJECT_READ_ONLY> object;
            if (writable)
                object =
                    std::make_unique<VSK_STORAGE_OBJECT>(&storage, child.c_str(), 0, STORAGE_READ);
            else
                object = std::make_unique<VSK_STORAGE_OBJECT_READ_ONLY>(&storage, child.c_str());
            storage.error = 0;
            if (object->error)
                continue;
            if (object->IsDirectory())
                inside = DirectoryAt{child, child, object->Size(), lookup, at.depth + 1};
            ReadObject(*object, budget);
        }
        storage.error = 0;
        if (!inside.entryPath.empty())
            WalkDirectory(storage, inside, budget, writable);
    }

    // The same directory as the current one: its path, the scans and a relative name. Each
    // scan may read the whole directory, the path climbs to the root.
    if (!budget.Spend(lookup + 4 * at.size + 2 * at.above) ||
        storage.ChangeDirectory(at.base.c_str()) != 0) {
        storage.error = 0;
        return;
    }
    char where[512];
    storage.CurrentDirectory(where, sizeof where);
    storage.error = 0;
    int steps = 0;
    for (const char* name = storage.FirstObjectMatching("*"); name && steps < MAX_SCAN_STEPS;
         name = storage.NextObjectMatching())
        ++steps;
    storage.error = 0;
    for (const char* name = storage.FirstObjectMatching("?*.*"); name && steps < MAX_SCAN_STEPS;
         name = storage.NextObjectMatching())
        ++steps;
    storage.error = 0;
    const std::uint16_t id = ids.empty() ? 0 : ids.back();
    for (const char* name = storage.FirstObjectWithID(id); name && steps < MAX_SCAN_STEPS;
         name = storage.NextObjectWithID())
        ++steps;
    storage.error = 0;
    if (!names.empty()) {
        VSK_STORAGE_OBJECT_READ_ONLY relative(&storage, names.back().c_str());
        storage.error = 0;
    }
    storage.ChangeDirectory("..");
    storage.error = 0;
    storage.ChangeDirectory("~");
    storage.error = 0;
}

void Walk(VSK_STORAGE_READ_ONLY& storage, bool writable) {
    storage.FileStatus();
    storage.FormatVersion();
    std::uint64_t rootSize = 0;
    {
        VSK_STORAGE_OBJECT_READ_ONLY root(&storage, "~.");
        rootSize = root.Size();
    }
    storage.error = 0;
    Budget budget;
    WalkDirectory(storage, DirectoryAt{"~.", "~", rootSize, 0, 0}, budget, writable);
    storage.ChangeDirectory("~");
    storage.error = 0;
}

// The first object (not directory) found in the root, or empty.
std::string FirstObject(VSK_STORAGE& storage) {
    std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(storage.OpenDirectoryListing("~."));
    storage.error = 0;
    for (int seen = 0; listing && seen < MAX_SCAN_STEPS && listing->ReadEntry(); ++seen) {
        const std::string name = listing->name;
        if (name == "." || name == ".." || name.find('~') != std::string::npos)
            continue;
        VSK_STORAGE_OBJECT_READ_ONLY object(&storage, ("~" + name).c_str());
        storage.error = 0;
        if (!object.error && !object.IsDirectory())
            return "~" + name;
    }
    return {};
}

// A few changes of every kind, each tried whatever became of the one before.
void Change(VSK_STORAGE& storage, const std::string& savedName) {
    static const std::uint8_t pattern[700] = {1, 2, 3, 4, 5};
    const std::string victim = FirstObject(storage);
    storage.MakeDirectory("~FUZZ");
    storage.error = 0;
    {
        VSK_STORAGE_OBJECT made(&storage, "~FUZZ~NEW", 7, STORAGE_WRITE | STORAGE_CREATE);
        made.WriteString("fuzz");
        made.WriteBytes(pattern, 1, sizeof pattern);
        made.WriteUInt32(0xC0FFEEu);
    }
    storage.error = 0;
    if (!victim.empty()) {
        {
            // Overwriting inside an existing object maps (and may allocate) its blocks.
            VSK_STORAGE_OBJECT existing(&storage, victim.c_str(), 0, STORAGE_READ | STORAGE_WRITE);
            existing.position = std::min<std::uint32_t>(existing.Size(), 4096);
            existing.WriteBytes(pattern, 1, 300);
        }
        storage.error = 0;
        storage.LinkObject(victim.c_str(), "~FUZZ~LINK");
        storage.error = 0;
        storage.RemoveObject(victim.c_str());
        storage.error = 0;
    }
    storage.MakeDirectory("~FUZZ~SUB");
    storage.error = 0;
    storage.RemoveDirectory("~FUZZ~SUB");
    storage.error = 0;
    storage.RenameObject("FUZZ", "FUZZED");
    storage.error = 0;
    storage.SaveAs(savedName.c_str(), 1);
    storage.error = 0;
}

// Two readings of the format must agree: a file the checker finds sound opens, and legal
// changes to it save to a file the checker finds sound again. A disagreement is a fault of the
// engine or of the checker, so it stops the fuzzer like a crash.
void Disagree(const char* what, const std::vector<std::string>& problems) {
    std::fprintf(stderr, "fuzz_storage: %s\n", what);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "  %s\n", problem.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzScratchDirectory scratch("storage");
    const std::string& directory = scratch.path;
    const std::string input = directory + "/input.dat";
    const std::string saved = directory + "/saved.dat";
    if (!WriteFuzzInput(input, data, size))
        return 0;
    const bool sound = VSK_CheckStorageImage(data, size).empty();
    {
        VSK_STORAGE_READ_ONLY storage(input.c_str());
        if (sound && storage.error)
            Disagree("a file the checker finds sound does not open", {});
        if (!storage.error)
            Walk(storage, false);
    }
    {
        VSK_STORAGE storage(input.c_str(), STORAGE_WRITE);
        if (!storage.error) {
            Walk(storage, true);
            Change(storage, saved);
        }
    }
    // The checker has already read this input; it only reads the saved file when that tells
    // something, which keeps the fuzzer fast.
    std::vector<std::string> problems;
    if (sound && VSK_CheckStorageFile(saved.c_str(), &problems) != 0)
        Disagree("a sound file could not be changed and saved", {});
    if (sound && !problems.empty())
        Disagree("changes to a sound file made a file the checker finds damaged", problems);
    {
        VSK_STORAGE_READ_ONLY storage(saved.c_str());
        if (!storage.error)
            Walk(storage, false);
    }
    ::unlink(saved.c_str());
    ::unlink((directory + "/saved.bk1").c_str());
    return 0;
}
