// `vesk put`, `vesk mkdir` and `vesk rm`: the commands that change a storage file.
//
// Each works on a VSK_STORAGE, whose changes stay in its private working file until Save. A
// command therefore saves only after every step has succeeded; on any failure it returns
// without saving and the storage's destruction throws the changes away, so the named file is
// left exactly as it was (or, for put on a missing file, is never made).
#include "tools/vesk/tool.hpp"

#include "storage/directory.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <unistd.h>

namespace vesk::tool {

namespace {

// The last component of `path` ("" when it ends with "~").
std::string LeafOf(const std::string& path) {
    // "~A~B" gives "B", a path without "~" is its own leaf, and "~" or "~A~" gives "", which the
    // commands refuse.
    const std::size_t cut = path.rfind('~');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Whether every component of `path` is a name the format can hold.
bool NamesFit(const std::string& path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('~', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start > static_cast<std::size_t>(vesk::format::MAX_NAME_LENGTH))
            return false;
        start = end + 1;
    }
    return true;
}

bool IsDotName(const std::string& name) {
    return name == "." || name == "..";
}

int SaveStorage(VSK_STORAGE& storage, const std::string& file, long backups) {
    if (storage.Save(static_cast<int>(backups)) != 0)
        return FailStorage(file, storage);
    return 0;
}

// Reads all of standard input, up to the largest object the format holds.
int ReadStandardInput(std::vector<std::uint8_t>* bytes) {
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A signal can interrupt the read before any byte arrives; that is no failure, so the read
        // is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        // Tested before the append, so `bytes` never grows past the limit, and endless input is
        // refused instead of filling memory. Input of exactly the limit passes.
        if (bytes->size() + static_cast<std::size_t>(got) > vesk::format::MAX_OBJECT_SIZE)
            return VSK_ERROR_LIMIT;
        bytes->insert(bytes->end(), buffer, buffer + got);
    }
}

// Makes every directory on the way to the object `path` that does not exist yet.
int MakeParents(VSK_STORAGE& storage, const std::string& file, const std::string& path) {
    // The search starts at 1 to step over a leading "~", and each prefix stops before a separator,
    // so the leaf itself is never made. "~A~B~C" has cuts at 2 and 4, giving "~A" and then "~A~B",
    // parents first.
    for (std::size_t cut = path.find('~', 1); cut != std::string::npos;
         cut = path.find('~', cut + 1)) {
        const std::string prefix = path.substr(0, cut);
        // Doubled separators leave a prefix with an empty last component: "~A~~B" gives "~A", then
        // "~A~", which is skipped.
        if (prefix.empty() || prefix.back() == '~')
            continue;
        const ObjectInfo info = Probe(storage, prefix);
        // Only a missing directory is made. Any other Probe error stops the command, since making
        // a directory over an unreadable entry could hide damage.
        if (info.error == VSK_ERROR_NOT_FOUND) {
            if (storage.MakeDirectory(prefix.c_str()) != 0)
                return FailAt(file, prefix, storage.error);
        } else if (info.error) {
            return FailAt(file, prefix, info.error);
        } else if (!info.directory) {
            return Fail(file + ": " + prefix + ": is an object, not a directory");
        }
    }
    return 0;
}

// Everything below directory `path`: its objects, and its directories with parents before
// children. Fails on a directory reachable twice, which removing would make worse.
int CollectTree(VSK_STORAGE& storage, const std::string& file, const std::string& path,
                std::vector<std::string>* objects, std::vector<std::string>* directories) {
    // Inode numbers of the directories visited so far. Paths could not serve here, because a
    // directory reached by two routes has two different paths; the set also ends the walk if the
    // directories form a loop.
    std::set<std::uint32_t> seen;
    // A stack of directories still to list. Each is recorded when popped, before its children are
    // pushed, which puts parents first: ~D holding A and B gives ~D, ~D~B, ~D~A.
    std::vector<std::string> pending{path};
    while (!pending.empty()) {
        const std::string directory = pending.back();
        pending.pop_back();
        const ObjectInfo info = Probe(storage, directory);
        if (info.error)
            return FailAt(file, directory, info.error);
        if (!seen.insert(info.inodeNumber).second)
            return Fail(file + ": " + directory + ": " + ErrorText(VSK_ERROR_INVALID) +
                        " (the directory is reachable twice)");
        directories->push_back(directory);
        std::vector<std::string> names;
        {
            // The names are copied out and the listing is closed at the end of this block, before
            // any child is probed.
            std::unique_ptr<VSK_STORAGE_DIRECTORY> listing(
                storage.OpenDirectoryListing(ListingPath(directory).c_str()));
            if (!listing)
                return FailAt(file, directory, storage.error ? storage.error : VSK_ERROR_INVALID);
            while (listing->ReadEntry())
                if (!IsDotName(listing->name))
                    names.push_back(listing->name);
            // ReadEntry ends the loop both at the end of the directory and on a failure; only this
            // test tells them apart. Without it a partly read directory would pass as complete.
            if (listing->error)
                return FailAt(file, directory, listing->error);
        }
        for (const std::string& name : names) {
            const std::string child = ChildPath(directory, name);
            // "~" separates components, so a path built from such a name would lead somewhere
            // else, and a removal could hit the wrong entry.
            if (name.find('~') != std::string::npos)
                return Fail(file + ": " + child + ": " + ErrorText(VSK_ERROR_INVALID) +
                            " (a name with \"~\" cannot be reached)");
            const ObjectInfo entry = Probe(storage, child);
            if (entry.error)
                return FailAt(file, child, entry.error);
            (entry.directory ? pending : *objects).push_back(child);
        }
    }
    return 0;
}

// `path` from the root with its "." and ".." steps taken, so that the directories put makes on
// the way are only those the object ends up in ("~q~r~..~..~s" is "~s").
std::string WithoutDotSteps(const std::string& path) {
    std::vector<std::string> kept;
    std::size_t start = path.empty() || path[0] != '~' ? 0 : 1;
    while (start <= path.size()) {
        std::size_t end = path.find('~', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string name = path.substr(start, end - start);
        if (name == "..") {
            if (!kept.empty())
                kept.pop_back();
        } else if (name != "." && !name.empty()) {
            kept.push_back(name);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& name : kept)
        resolved += "~" + name;
    return resolved.empty() ? "~" : resolved;
}

} // namespace

int PutCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string& typed = arguments.operands[1];
    long objectID = 0, backups = 0;
    if (!OptionNumber(arguments, "--id", 0, 65535, 0, &objectID) ||
        !OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    const std::string leaf = LeafOf(typed);
    if (leaf.empty() || IsDotName(leaf))
        return Fail(file + ": " + typed + ": the path names no object");
    const std::string path = WithoutDotSteps(typed);
    if (!NamesFit(path))
        return Fail(file + ": " + path + ": a name is longer than the 64 characters a name may be");
    std::vector<std::uint8_t> bytes;
    if (const int failed = ReadStandardInput(&bytes))
        return Fail(failed == VSK_ERROR_LIMIT
                        ? std::string("standard input is longer than the 4,232,448 bytes an "
                                      "object may hold")
                        : "cannot read standard input: " + ErrorText(failed));

    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE | STORAGE_OPEN_OR_CREATE);
    if (storage.error)
        return FailStorage(file, storage);
    if (const int failed = MakeParents(storage, file, path))
        return failed;
    const ObjectInfo existing = Probe(storage, path);
    if (existing.error == 0 && existing.directory)
        return Fail(file + ": " + path + ": is a directory, not an object");
    {
        VSK_STORAGE_OBJECT object(&storage, path.c_str(), static_cast<std::uint16_t>(objectID),
                                  STORAGE_WRITE | STORAGE_CREATE);
        if (object.error)
            return FailAt(file, path, object.error);
        const int size = static_cast<int>(bytes.size());
        if (size > 0 && object.WriteBytes(bytes.data(), 1, size) != size)
            return FailAt(file, path, object.error ? object.error : VSK_ERROR_INVALID);
    }
    if (storage.error)
        return FailAt(file, path, storage.error);
    return SaveStorage(storage, file, backups);
}

int MakeDirectoryCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string path = NormalPath(arguments.operands[1]);
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    const std::string leaf = LeafOf(path);
    if (leaf.empty() || IsDotName(leaf))
        return Fail(file + ": " + path + ": already exists");
    if (!NamesFit(path))
        return Fail(file + ": " + path + ": a name is longer than the 64 characters a name may be");
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    if (storage.error)
        return FailStorage(file, storage);
    const ObjectInfo existing = Probe(storage, path);
    if (existing.error == 0)
        return Fail(file + ": " + path + ": already exists");
    if (storage.MakeDirectory(path.c_str()) != 0)
        return FailAt(file, path, storage.error);
    return SaveStorage(storage, file, backups);
}

int RemoveCommand(const Arguments& arguments) {
    const std::string& file = arguments.operands[0];
    const std::string path = NormalPath(arguments.operands[1]);
    long backups = 0;
    if (!OptionNumber(arguments, "--backups", 0, VSK_STORAGE::MAX_BACKUPS, 0, &backups))
        return 1;
    const std::string leaf = LeafOf(path);
    if (path == "~" || leaf.empty() || IsDotName(leaf))
        return Fail(file + ": " + path + ": the root, \".\" and \"..\" cannot be removed");
    VSK_STORAGE storage(file.c_str(), STORAGE_WRITE);
    if (storage.error)
        return FailStorage(file, storage);
    const ObjectInfo target = Probe(storage, path);
    if (target.error)
        return FailAt(file, path, target.error);
    if (!target.directory) {
        if (storage.RemoveObject(path.c_str()) != 0)
            return FailAt(file, path, storage.error);
        return SaveStorage(storage, file, backups);
    }
    if (!arguments.flags.count("-r"))
        return Fail(file + ": " + path +
                    ": is a directory (rm -r removes it and everything in it)");
    // Objects first, then the directories from the deepest up, so that each directory is
    // empty and has no subdirectory left when its turn comes.
    std::vector<std::string> objects, directories;
    if (const int failed = CollectTree(storage, file, path, &objects, &directories))
        return failed;
    for (const std::string& object : objects)
        if (storage.RemoveObject(object.c_str()) != 0)
            return FailAt(file, object, storage.error);
    for (auto it = directories.rbegin(); it != directories.rend(); ++it)
        if (storage.RemoveDirectory(it->c_str()) != 0)
            return FailAt(file, *it, storage.error);
    return SaveStorage(storage, file, backups);
}

} // namespace vesk::tool
